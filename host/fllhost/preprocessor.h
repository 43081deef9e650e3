// The host compiler's preprocessor as far as headers of constants use it:
// #DEFINE and #UNDEF, #INCLUDE, and #IF / #IFDEF / #IFNDEF with #ELIF,
// #ELSE and #ENDIF. Names are replaced token by token before a line is
// parsed, in any case, as the host compiler does; text in quotes is left
// alone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/fllhost/lexer.h"

class Preprocessor {
public:
    // `directory`: where the script is, for #INCLUDE of a relative name.
    explicit Preprocessor(std::string directory) : directory_(std::move(directory)) {}

    // A "#" line: runs it and answers true. Throws SyntaxError.
    bool Directive(const LogicalLine& line);
    // Inside an #IF whose condition is false: the line is not compiled.
    bool Skipping() const;
    // The tokens with every #DEFINEd name replaced by its value.
    std::vector<Token> Substituted(const std::vector<Token>& tokens) const;
    // An #IF still open at the end of the script.
    void Finish(int lastLine, std::vector<SyntaxError>& errors) const;

private:
    struct Condition {
        int line;
        bool enclosingActive;  // the lines around the #IF are compiled
        bool taken;            // one branch so far was compiled
        bool active;           // the current branch is compiled
        bool inElse;
    };
    bool Evaluate(const LogicalLine& line, const std::vector<Token>& tokens, size_t first) const;
    void Include(const LogicalLine& line, const std::string& name);
    std::string Rest(const LogicalLine& line, const Token& after) const;

    std::string directory_;
    std::map<std::string, std::vector<Token>> defines_;  // upper-case name: its tokens
    std::vector<Condition> conditions_;
    int includeDepth_ = 0;
};
