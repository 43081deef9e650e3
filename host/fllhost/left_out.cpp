/*
 * Keeps a table of command and function names in groups by subject, and answers whether a name
 * belongs to it. LeftOutCommand and LeftOutFunction both scan the table that LeftOutGroups hands
 * out; LeftOutMessage only builds text and does not look anything up. Commands are matched word by
 * word and may be abbreviated, while functions must match in full. The comparisons are
 * case-sensitive and the entries are upper case, so callers have to pass upper-case words.
 */
#include "host/fllhost/left_out.h"

#include <cstring>

const std::vector<LeftOutGroup>& LeftOutGroups()
{
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. The order of entries counts, because the first match wins: CLEAR CLASS stands
    // before CLEAR CLASSLIB, or a written CLASS, five letters and a prefix of CLASSLIB, would be
    // reported as CLEAR CLASSLIB. A command entry has at most one space, since LeftOutCommand
    // splits it at the first one and compares the remainder with a single word.
    static const std::vector<LeftOutGroup> groups = {
        {"objects and classes (but the non-visual ones of Classes and objects)",
         {"REMOVE OBJECT", "NODEFAULT", "CLEAR CLASS", "CLEAR CLASSLIB", "RELEASE CLASSLIB"},
         {"CREATEOBJECTEX", "GETOBJECT", "ACLASS", "AGETCLASS",
          "AINSTANCE", "AMOUSEOBJ", "ASELOBJ", "AVCXCLASSES", "AEVENTS", "COMARRAY", "COMCLASSINFO", "COMPROP",
          "COMRETURNERROR", "CREATEBINARY", "EVENTHANDLER", "GETINTERFACE", "GETPEM", "OBJTOCLIENT", "LOADPICTURE",
          "SAVEPICTURE"}},
        {"forms, menus, reports and the other windows of the user interface",
         {"DO FORM", "DO MENU", "DO QUERY", "DO REPORT", "DEFINE", "REPORT", "LABEL", "READ", "BROWSE", "EDIT",
          "CHANGE", "KEYBOARD", "DEFINE WINDOW", "DEFINE MENU", "DEFINE POPUP", "DEFINE PAD", "DEFINE BAR",
          "ACTIVATE WINDOW", "ACTIVATE MENU", "ACTIVATE POPUP", "ACTIVATE SCREEN", "DEACTIVATE WINDOW",
          "HIDE", "SHOW", "MOVE WINDOW", "ZOOM WINDOW", "MODIFY", "CREATE", "ON KEY", "ON SHUTDOWN",
          "ON ESCAPE", "ON SELECTION", "ON PAD", "ON BAR", "ON PAGE", "PUSH", "POP", "@", "ACCEPT", "INPUT",
          "PRINTJOB", "ENDPRINTJOB", "DEBUG", "SUSPEND", "RESUME", "RUN", "!", "ACTIVATE", "DEACTIVATE",
          "MOVE", "SIZE", "ZOOM", "MENU", "MOUSE", "SCROLL", "EJECT", "GETEXPR", "PLAY", "HELP", "ASSIST",
          "CLEAR EVENTS", "CLEAR GETS", "CLEAR READ", "CLEAR MENUS", "CLEAR POPUPS", "CLEAR PROMPT",
          "CLEAR WINDOWS", "CLEAR FIELDS", "CLEAR MACROS", "CLEAR TYPEAHEAD", "CLEAR DEBUG",
          "CLEAR RESOURCES", "RELEASE WINDOWS", "RELEASE MENUS", "RELEASE POPUPS", "RELEASE PAD",
          "RELEASE BAR"},
         {"INPUTBOX", "GETFILE", "PUTFILE", "GETDIR", "LOCFILE", "GETCOLOR", "GETFONT", "GETPICT", "WONTOP",
          "WOUTPUT", "WEXIST", "WVISIBLE", "WREAD", "MROW", "MCOL", "MDOWN", "LASTKEY", "READKEY",
          "SYSMETRIC", "FONTMETRIC", "TXTWIDTH", "PRINTSTATUS", "APRINTERS", "GETPRINTER", "EXECSCRIPT",
          "SCOLS", "SROWS", "ADOCKSTATE", "AFONT", "BAR", "BARCOUNT", "BARPROMPT", "CNTBAR", "CNTPAD", "GETBAR",
          "GETPAD", "MRKBAR", "MRKPAD", "PRMBAR", "PRMPAD", "SKPBAR", "SKPPAD", "MENU", "PAD", "POPUP", "PROMPT",
          "MWINDOW", "OBJNUM", "OBJVAR", "RDLEVEL", "VARREAD", "REFRESH", "RGBSCHEME", "SCHEME", "FKLABEL", "FKMAX",
          "ISCOLOR", "ISMOUSE", "ISPEN", "CAPSLOCK", "NUMLOCK", "INSMODE", "IMESTATUS", "CHRSAW", "COL", "ROW",
          "PCOL", "PROW", "PRTINFO", "WBORDER", "WCHILD", "WCOLS", "WDOCKABLE", "WFONT", "WLAST", "WLCOL", "WLROW",
          "WMAXIMUM", "WMINIMUM", "WPARENT", "WROWS", "WTITLE", "EDITSOURCE"}},
        {"tables, cursors, indexes and SQL",
         {"USE", "SELECT", "SCAN", "ENDSCAN", "REPLACE", "APPEND", "INSERT", "UPDATE", "DELETE", "RECALL",
          "PACK", "ZAP", "LOCATE", "CONTINUE", "SEEK", "GO", "GOTO", "SKIP", "INDEX", "REINDEX", "SORT",
          "TOTAL", "CALCULATE", "SUM", "AVERAGE", "COUNT", "SCATTER", "GATHER", "COPY", "OPEN DATABASE",
          "CLOSE", "FLUSH", "BEGIN TRANSACTION", "END TRANSACTION", "ROLLBACK", "REQUERY", "BEGIN", "END",
          "OPEN", "ALTER", "DROP", "FREE", "VALIDATE", "ADD", "REMOVE", "BLANK", "FIND", "JOIN", "EXPORT",
          "IMPORT", "UNLOCK", "BUILD"},
         {"SELECT", "ALIAS", "USED", "DBF", "RECCOUNT", "RECNO", "RECSIZE", "EOF", "BOF", "FOUND", "DELETED",
          "FIELD", "FCOUNT", "AFIELDS", "AUSED", "SEEK", "INDEXSEEK", "LOOKUP", "RLOCK", "FLOCK", "LOCK",
          "TABLEUPDATE", "TABLEREVERT", "GETFLDSTATE", "CURSORGETPROP", "CURSORSETPROP", "DBGETPROP",
          "DBSETPROP", "SQLCONNECT", "SQLSTRINGCONNECT", "SQLEXEC", "SQLDISCONNECT", "CURSORTOXML",
          "XMLTOCURSOR", "ORDER", "TAG", "KEY", "ADATABASES", "ADBOBJECTS", "ASESSIONS", "ATAGINFO", "CANDIDATE",
          "CDX", "CPDBF", "CREATEOFFLINE", "CURVAL", "DBC", "DBUSED", "DESCENDING", "DROPOFFLINE", "FILTER",
          "FLDLIST", "FOR", "GETAUTOINCVALUE", "GETCURSORADAPTER", "GETNEXTMODIFIED", "GETRESULTSET",
          "CLEARRESULTSET", "SETRESULTSET", "HEADER", "IDXCOLLATE", "INDBC", "ISBLANK", "ISEXCLUSIVE", "ISFLOCKED",
          "ISREADONLY", "ISRLOCKED", "ISMEMOFETCHED", "ISTRANSACTABLE", "MAKETRANSACTABLE", "KEYMATCH", "LUPDATE",
          "MDX", "NDX", "OLDVAL", "PRIMARY", "RELATION", "REQUERY", "SETFLDSTATE", "SQLCANCEL", "SQLCOLUMNS",
          "SQLCOMMIT", "SQLGETPROP", "SQLIDLEDISCONNECT", "SQLMORERESULTS", "SQLPREPARE", "SQLROLLBACK",
          "SQLSETPROP", "SQLTABLES", "ASQLHANDLES", "TAGCOUNT", "TAGNO", "TARGET", "TXNLEVEL", "UNIQUE", "UPDATED",
          "XMLUPDATEGRAM"}},
        {"low-level files and the file system",
         {"RENAME", "MD", "MKDIR", "CD", "CHDIR", "RD", "RMDIR", "COPY FILE", "DIR", "DIRECTORY", "TYPE"},
         {"FOPEN", "FCREATE", "FREAD", "FWRITE", "FGETS", "FPUTS", "FSEEK", "FEOF", "FCLOSE", "FFLUSH", "FCHSIZE",
          "DIRECTORY", "DISKSPACE", "DRIVETYPE", "AGETFILEVERSION", "ANETRESOURCES", "DEFAULTEXT", "DISPLAYPATH",
          "FDATE", "FERROR", "FSIZE", "FTIME"}},
        {"memory and the rest of the run time",
         {"DISPLAY MEMORY", "LIST MEMORY", "DISPLAY STATUS", "LIST STATUS", "DISPLAY", "LIST", "SAVE",
          "RESTORE", "RETRY", "ERROR", "COMPILE", "CALL", "LOAD", "CLEAR PROGRAM", "RELEASE PROCEDURE"},
         {"CTOT", "MTON", "NTOM", "STRCONV", "CPCONVERT", "CPCURRENT", "MLINE",
          "MEMLINES", "ATLINE", "RATLINE", "ATC", "RATC", "LIKE", "SOUNDEX", "DIFFERENCE", "EXP", "LOG",
          "LOG10", "SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "ATN2", "DTOR", "RTOD", "RAND",
          "ON", "ADLLS", "ALANGUAGE", "APROCINFO", "ASTACKINFO", "AT_C", "ATCC", "ATCLINE", "CHRTRANC", "LEFTC",
          "LENC", "LIKEC", "RIGHTC", "STUFFC", "SUBSTRC", "DMY", "MDY", "QUARTER", "WEEK", "FV",
          "PV", "PAYMENT", "GETCP", "ISLEADBYTE", "MEMORY", "NORMALIZE", "OEMTOANSI", "PARAMETERS", "DDEABORTTRANS",
          "DDEADVISE", "DDEENABLED", "DDEEXECUTE", "DDEINITIATE", "DDELASTERROR", "DDEPOKE", "DDEREQUEST",
          "DDESETOPTION", "DDESETSERVICE", "DDESETTOPIC", "DDETERMINATE"}},
    };
    return groups;
}

namespace {

// A word of a command as written (four letters at least may stand for it).
bool Abbreviates(const std::string& written, const char* word)
{
    const size_t length = std::strlen(word);
    // Tested apart from the length rule below, so that words shorter than four letters, such as
    // "MD", "ON" or "@", can match, though only in full.
    if (written == word)
        return true;
    // For DISPLAY (7 letters), "DISP" passes: 4 letters, fewer than 7, and the same first four.
    // "DIS" is too short and "DISPLAYS" too long. An empty word fails too, so a statement without
    // a second word cannot match a two-word entry.
    return written.size() >= 4 && written.size() < length && std::strncmp(word, written.c_str(), written.size()) == 0;
}

}  // namespace

std::string LeftOutCommand(const std::string& first, const std::string& second)
{
    // Two-word forms first ("DELETE FILE" before "DELETE").
    for (int words = 2; words >= 1; --words) {
        for (const LeftOutGroup& group : LeftOutGroups()) {
            for (const char* command : group.commands) {
                const char* space = std::strchr(command, ' ');
                // Each pass takes only the entries of its own length. In a single pass "COPY FILE"
                // would be answered with "COPY", which stands in an earlier group.
                if ((space != nullptr) != (words == 2))
                    continue;
                if (space == nullptr) {
                    // The answer is the table's full spelling, not the word as written: "DISP"
                    // gives "DISPLAY".
                    if (Abbreviates(first, command))
                        return command;
                    continue;
                }
                // Only the first word needs a copy, to end it at the space; the second already
                // ends where the entry does.
                const std::string head(command, static_cast<size_t>(space - command));
                // Each word may be cut on its own: "DISP MEMO" finds "DISPLAY MEMORY".
                if (Abbreviates(first, head.c_str()) && Abbreviates(second, space + 1))
                    return command;
            }
        }
    }
    // Reached when neither pass matched. An unlisted second word does not lead here by itself:
    // DISPLAY with one still gives "DISPLAY" in the second pass, but CLEAR with one ends here, as
    // the table has no bare CLEAR.
    return std::string();
}

// Returns the whole group rather than the name, so that the caller can read its `what`. The
// pointer leads into the static table and must not be deleted.
const LeftOutGroup* LeftOutFunction(const std::string& name)
{
    for (const LeftOutGroup& group : LeftOutGroups()) {
        for (const char* function : group.functions) {
            // Compares the whole name, without Abbreviates: "SOUNDEX" is found, "SOUN" is not.
            if (name == function)
                return &group;
        }
    }
    return nullptr;
}

std::string LeftOutMessage(const std::string& what)
{
    // `what` goes in unchanged, so a caller that wants "()" after a function's name adds it, as
    // the table's names have none. The quoted heading has to stay the same as the one in the
    // document.
    return what + " is not part of fllhost's language (see \"What the subset leaves out\" in docs/fllhost.md)";
}
