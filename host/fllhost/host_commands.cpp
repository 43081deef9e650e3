/*
 * Holds the table of command verbs and tests words against it by a linear search, by the whole
 * word or by a shortened form.
 */
#include "host/fllhost/host_commands.h"

#include <cstring>

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<const char*>& HostCommandVerbs()
{
    static const std::vector<const char*> verbs = {
        "ACCEPT", "ACTIVATE", "ADD", "ALTER", "APPEND", "ASSERT", "ASSIST", "AVERAGE", "BEGIN", "BLANK",
        "BROWSE", "BUILD", "CALCULATE", "CALL", "CANCEL", "CASE", "CATCH", "CD", "CHANGE", "CHDIR", "CLEAR",
        "CLOSE", "COMPILE", "CONTINUE", "COPY", "COUNT", "CREATE", "DEACTIVATE", "DEBUG", "DEBUGOUT",
        "DECLARE", "DEFINE", "DELETE", "DIMENSION", "DIR", "DIRECTORY", "DISPLAY", "DO", "DOEVENTS",
        "DROP", "EDIT", "EJECT", "ELSE", "END", "ENDCASE", "ENDDEFINE", "ENDDO", "ENDFOR", "ENDFUNC",
        "ENDIF", "ENDPRINTJOB", "ENDPROC", "ENDSCAN", "ENDTEXT", "ENDTRY", "ENDWITH", "ERASE", "ERROR",
        "EXIT", "EXPORT", "EXTERNAL", "FINALLY", "FIND", "FLUSH", "FOR", "FREE", "FUNCTION", "GATHER",
        "GETEXPR", "GO", "GOTO", "HELP", "HIDE", "IF", "IMPORT", "INDEX", "INPUT", "INSERT", "JOIN",
        "KEYBOARD", "LABEL", "LIST", "LOAD", "LOCAL", "LOCATE", "LOOP", "LPARAMETERS", "MD", "MENU",
        "MKDIR", "MODIFY", "MOUSE", "MOVE", "NEXT", "NODEFAULT", "ON", "OPEN", "OTHERWISE", "PACK",
        "PARAMETERS", "PLAY", "POP", "PRINTJOB", "PRIVATE", "PROCEDURE", "PUBLIC", "PUSH", "QUIT", "RD",
        "READ", "RECALL", "REINDEX", "RELEASE", "REMOVE", "RENAME", "REPLACE", "REPORT", "RESTORE",
        "RESUME", "RETRY", "RETURN", "RMDIR", "ROLLBACK", "RUN", "SAVE", "SCAN", "SCATTER", "SCROLL",
        "SEEK", "SELECT", "SET", "SHOW", "SIZE", "SKIP", "SORT", "STORE", "SUM", "SUSPEND", "TEXT", "THROW",
        "TOTAL", "TRY", "TYPE", "UNLOCK", "UPDATE", "USE", "VALIDATE", "WAIT", "WITH", "ZAP", "ZOOM",
    };
    return verbs;
}

// The comparison is exact as to case, so the word must come in upper case. "DELE" is taken for
// DELETE, "DEL" is too short, and "DELETED" is longer than the verb and fails. Verbs of four
// letters or fewer match only in full. A cut that fits several verbs, such as "DEBU", is accepted
// without telling which one was meant.
bool IsHostCommandVerb(const std::string& upperWord)
{
    for (const char* verb : HostCommandVerbs()) {
        const size_t length = std::strlen(verb);
        if (upperWord == verb || (upperWord.size() >= 4 && upperWord.size() < length &&
                                  std::strncmp(verb, upperWord.c_str(), upperWord.size()) == 0))
            return true;
    }
    return false;
}
