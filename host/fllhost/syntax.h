// The parsed form of a script: expressions, statements, procedures.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/fllhost/value.h"

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    // Element: name[i] or name[i, j] (name(i) is a Call until it runs: an
    // array's element when the name is an array). Reference: @name, an
    // argument passed by reference.
    // With: the object of the innermost WITH, whose members are written
    // .Name (a Member whose object it is).
    enum class Kind { Literal, Variable, Call, Unary, Binary, Member, Element, Reference, With };
    Kind kind = Kind::Literal;
    Value literal;                  // Literal
    std::string name;               // Variable, Call, Member, Element, Reference: upper case; Unary and Binary: the operator
    // Call: the arguments; Unary and Binary: the operands; Member: the
    // object, then a method's arguments; Element: the subscripts.
    std::vector<ExprPtr> operands;
    bool method = false;            // Member: obj.Name(...) rather than obj.Name
    bool parenthesized = false;     // written in parentheses: (name) goes by value
    bool subscripted = false;       // Member: obj.Name[i]: an element of an array property, never a method
    bool macroText = false;         // Literal: text with &name in it, substituted when it runs
    // Literal: the text of an expression with &name in it (the condition of
    // IF &cCondition), substituted, parsed and evaluated when it runs.
    bool macroExpression = false;
};

struct DllSignature;

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct Stmt {
    enum class Kind {
        Print,            // ? a, b     (?? without a new line first)
        Assign,           // name = expr, STORE expr TO names
        Evaluate,         // f(x) or = f(x): the value is dropped
        Do,               // DO name [WITH args]
        SetLibrary,       // SET LIBRARY TO [file [ADDITIVE]]
        SetProcedure,     // SET PROCEDURE TO [file [ADDITIVE]]
        Set,              // SET EXACT ON, SET DATE BRITISH, SET DECIMALS TO 4, SET PATH TO ...
        Wait,             // WAIT [text] [TO name] [WINDOW] [NOWAIT] [TIMEOUT n], WAIT CLEAR
        ReleaseLibrary,   // RELEASE LIBRARY file
        ListFunctions,    // LIST FUNCTIONS
        If,               // IF cond ... [ELSE ...] ENDIF
        For,              // FOR name = from TO to [STEP step] ... ENDFOR
        While,            // DO WHILE cond ... ENDDO
        Case,             // DO CASE / CASE cond ... / OTHERWISE ... / ENDCASE
        Exit,             // EXIT (leaves the innermost loop)
        Loop,             // LOOP (the innermost loop's next round)
        Return,           // RETURN [expr]
        Declare,          // LOCAL / PRIVATE / PUBLIC names (LOCAL and PUBLIC also arrays)
        Dimension,        // DIMENSION / DECLARE arrays
        Parameters,       // LPARAMETERS / PARAMETERS names
        DoEvents,         // DOEVENTS
        StandIn,          // a statement of the stand-in, not of the host language
        Quit,             // QUIT, CANCEL
        DeclareDll,       // DECLARE [type] name IN library [AS alias] [type [@] [name], ...]
        ClearDlls,        // CLEAR DLLS [alias, ...]
        EraseFile,        // ERASE file, DELETE FILE file
        Try,              // TRY ... CATCH [TO name] [WHEN cond] ... FINALLY ... ENDTRY
        Throw,            // THROW [expr]
        OnError,          // ON ERROR [command]
        Text,             // TEXT [TO name [ADDITIVE]] [NOSHOW] [TEXTMERGE] ... ENDTEXT
        Macro,            // a statement with &name in it, parsed when it runs
        Clear,            // CLEAR, CLEAR ALL, CLEAR MEMORY
        ReleaseVariables, // RELEASE name [, name ...], RELEASE ALL [LIKE | EXCEPT skeleton]
        External,         // EXTERNAL ARRAY | CLASS | FILE | ... names: nothing to do when it runs
        SetDefault,       // SET DEFAULT TO [folder]
        Assert,           // ASSERT cond [MESSAGE text]
        DebugOut,         // DEBUGOUT expr
        ForEach,          // FOR EACH name IN array ... ENDFOR
        With,             // WITH object ... ENDWITH
        // Only inside DEFINE CLASS (the parser keeps them in the class, they
        // never run): PROTECTED | HIDDEN names, and ADD OBJECT [PROTECTED]
        // name AS class [NOINIT] [WITH property = value, ...].
        Visibility,
        AddObject,
        LeftOut,          // a command of the host's that fllhost leaves out: `leftOut` says which
    };
    Kind kind = Kind::Print;
    int line = 0;            // the first line of the statement in its script
    std::string source;      // the statement as written (one line)
    bool newLine = true;     // Print: ? (true) or ?? (false)
    bool additive = false;   // SetLibrary, SetProcedure
    bool local = false;      // Declare: LOCAL; Parameters: LPARAMETERS
    bool global = false;     // Declare: PUBLIC
    // Clear: CLEAR ALL (with `local` too) or CLEAR MEMORY; ReleaseVariables:
    // RELEASE ALL, EXCEPT when `except`, its skeleton in `command` ("" for
    // every variable).
    bool all = false;
    bool except = false;
    bool withMember = false;  // a member written .Name, of the innermost WITH's object
    std::vector<ExprPtr> exprs;      // values, arguments, condition, loop bounds; Case: each CASE's condition
    // targets, declared names, procedure name; Set: the setting, its word;
    // ForEach: the variable, then the array.
    std::vector<std::string> names;
    ExprPtr file;                    // SetLibrary, ReleaseLibrary, SetProcedure: the file
    std::vector<ExprPtr> targets;    // Assign: properties and elements set besides `names`
    // Declare and Dimension: each name's subscripts (none: no array).
    std::vector<std::vector<ExprPtr>> dimensions;
    Block body, elseBody;            // If, For, ForEach, While, With; Case: elseBody is OTHERWISE
    // Case: the statements of each CASE; Try: of each CATCH, whose TO names
    // are in `names` ("" for none) and WHEN conditions in `exprs` (null for
    // none); elseBody is FINALLY, `body` the TRY block.
    std::vector<Block> branches;
    bool finally = false;            // Try: has FINALLY
    // OnError: the command ("" switches it off); Text: the lines, joined
    // with CR LF; Macro: the statement before substitution.
    std::string command;
    bool noShow = false;             // Text: NOSHOW
    bool textMerge = false;          // Text: TEXTMERGE (<<expr>> replaced by its value)
    int standIn = -1;                // StandIn: index into the stand-in table
    std::shared_ptr<const DllSignature> dll;  // DeclareDll
    // A command, or a form of one, that fllhost leaves out: error 1001 with
    // this text when the statement runs, whatever its kind (LeftOut, or a
    // block statement in a form left out, which keeps its block).
    std::string leftOut;
};

// The statements that hold a block of statements, closed by their own end
// word: IF, FOR, FOR EACH, DO WHILE, DO CASE, TRY, WITH.
inline bool IsBlockStatement(Stmt::Kind kind)
{
    switch (kind) {
    case Stmt::Kind::If:
    case Stmt::Kind::For:
    case Stmt::Kind::ForEach:
    case Stmt::Kind::With:
    case Stmt::Kind::While:
    case Stmt::Kind::Case:
    case Stmt::Kind::Try:
        return true;
    default:
        return false;
    }
}

// The statements that EXIT and LOOP act on.
inline bool IsLoopStatement(Stmt::Kind kind)
{
    return kind == Stmt::Kind::For || kind == Stmt::Kind::ForEach || kind == Stmt::Kind::While;
}

// Who may reach a member of an object: anyone, the methods of its class and
// of the classes made from it (PROTECTED), or the methods of the class that
// declares it alone (HIDDEN).
enum class Access { Public, Protected, Hidden };

struct ClassDefinition;

struct Procedure {
    std::string name;  // upper case
    std::vector<std::string> parameters;
    bool localParameters = true;
    Block body;
    int line = 0;
    std::string origin;  // the script it was written in
    // A method: the class it belongs to, and who may call it.
    const ClassDefinition* ofClass = nullptr;
    Access access = Access::Public;
};

// DEFINE CLASS name AS parent [OF file] [OLEPUBLIC] ... ENDDEFINE: what an
// object of the class starts with. The properties' values are evaluated
// when an object is made, in the order they are written.
struct ClassDefinition {
    struct Property {
        std::string name;  // upper case
        ExprPtr value;     // null: an array, with its dimensions
        std::vector<ExprPtr> dimensions;
    };
    // ADD OBJECT: an object of `className` made with its container, its
    // properties set from the WITH list before its Init runs.
    struct Member {
        std::string name;     // as written
        std::string className;  // upper case
        Access access = Access::Public;
        bool noInit = false;
        std::vector<std::string> properties;  // upper case
        std::vector<ExprPtr> values;
        int line = 0;
    };
    std::string name;     // upper case
    std::string parent;   // upper case: CUSTOM, SESSION or a class defined in code
    std::string parentLibrary;  // OF file: a class library, which fllhost leaves out
    int line = 0;
    std::string origin;   // the script it was written in
    std::string path;     // that script's full path, for ClassLibrary
    std::vector<Property> properties;
    std::map<std::string, Access> access;  // PROTECTED and HIDDEN names, properties and methods alike
    std::map<std::string, std::shared_ptr<Procedure>> methods;
    std::vector<Member> members;
};

struct Program {
    std::string origin;  // the script's file name, or how it came
    std::string directory;  // where the script is (empty: the current directory)
    std::string path;       // procedure files: the file's full path
    Block main;
    std::map<std::string, std::shared_ptr<Procedure>> procedures;
    std::map<std::string, std::shared_ptr<ClassDefinition>> classes;
    bool setsLibrary = false;  // a SET LIBRARY statement appears somewhere
    // The files that its SET PROCEDURE statements name as they stand (not
    // those named by an expression).
    std::vector<std::string> procedureFiles;
};
