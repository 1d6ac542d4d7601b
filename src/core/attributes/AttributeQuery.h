#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CElementAttributes;

// Where and why a query expression was refused; position counts characters from 1.
struct CQueryError {
    std::size_t position = 1;
    std::string message;
    // "at character 12: expected a number or a quoted text after '<'"
    std::string Text() const;
};

// A condition on element attributes, parsed from an expression such as
//   log2FoldChange > 1 and padj < 0.05
//   `adj. p` <= 0.01 or not (kind in ("up", "down"))
// Conditions: NAME op VALUE with op one of < <= > >= == != (or = and the symbols ≤ ≥ ≠),
// NAME between LOW and HIGH (both included), NAME in (VALUE, ...), NAME contains "TEXT".
// They combine with not, and, or (binding in that order, loosest last) and parentheses.
// Names of letters, digits and _ stand as they are, other names go in backquotes; texts
// go in double or single quotes (a doubled quote inside stands for one). Numeric
// attributes compare as numbers, categorical ones by their texts (== != in contains). An
// element without a value fails every condition on that attribute; "not" turns that
// failure into a match, as it does any other.
// Whether a name reads back as itself without backquotes: letters, digits and underscores,
// not starting with a digit, and not one of the language's words in any case.
bool IsPlainQueryName(std::string_view name);

class CAttributeQuery {
public:
    struct CNode;

    static std::variant<CAttributeQuery, CQueryError> Parse(std::string_view text,
                                                            const CElementAttributes& attributes);

    // Per element of the attributes: 1 when the element matches, else 0. The attributes
    // must be those the query was parsed against.
    std::vector<std::uint8_t> Evaluate(const CElementAttributes& attributes) const;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::shared_ptr<const CNode> root_;
};
