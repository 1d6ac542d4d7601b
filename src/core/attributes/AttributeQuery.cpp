/*
 * Turns a query expression into a tree of conditions and evaluates it for each element. CTokenizer
 * cuts the text into tokens, CParser builds CNode objects from them by recursive descent, and
 * EvaluateNode walks the tree to a vector of 0 and 1. Attribute names and value types are checked
 * while parsing, and text conditions are resolved there to one flag per category, so evaluation
 * compares no strings of the data. Both stages report errors by throwing CParseFailure, which
 * CAttributeQuery::Parse turns into a CQueryError. A query therefore fits only the attributes it
 * was parsed against.
 */
#include "core/attributes/AttributeQuery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/attributes/ElementAttributes.h"
#include "core/import/CLocaleNumbers.h"

namespace {

enum class TokenKind { Name, Number, Text, Operator, Open, Close, Comma, End };

struct CToken {
    TokenKind kind = TokenKind::End;
    std::string text;  // names unquoted, texts unquoted, operators spelled as < <= > >= == !=
    // Counted in bytes; only CAttributeQuery::Parse converts it to a character position, when it
    // reports a failure.
    std::size_t offset = 0;
    // A name in backquotes is never a keyword: `in` names an attribute.
    bool quoted = false;
};

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Characters (UTF-8 code points) before the byte offset, plus one.
std::size_t CharacterPosition(std::string_view text, std::size_t offset) {
    std::size_t position = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. In "≤ 5" the digit
        // is at byte offset 4, but two characters precede it, so its position is 3.
        position += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return position;
}

// Thrown by the tokenizer and the parser alike; the offset is a byte offset into the query text.
struct CParseFailure {
    std::size_t offset;
    std::string message;
};

// Serves for one pass: Tokens moves pos_ to the end of the text, so a second call would return
// just the End token.
class CTokenizer {
public:
    explicit CTokenizer(std::string_view text) : text_(text) {}

    std::vector<CToken> Tokens() {
        std::vector<CToken> tokens;
        for (;;) {
            while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            }
            CToken token = Next();
            tokens.push_back(token);
            // The list is closed by an End token, which lets the parser peek at the next token
            // without a bounds check.
            if (token.kind == TokenKind::End) {
                return tokens;
            }
        }
    }

private:
    CToken Next() {
        const std::size_t start = pos_;
        if (pos_ >= text_.size()) {
            return {TokenKind::End, "", start};
        }
        const char c = text_[pos_];
        // Keywords come out as Name tokens too. The parser tells them apart, because only it knows
        // whether a keyword or an attribute name is due.
        if (IsNameStart(c)) {
            while (pos_ < text_.size() && IsNameChar(text_[pos_])) {
                ++pos_;
            }
            return {TokenKind::Name, std::string(text_.substr(start, pos_ - start)), start};
        }
        // A leading sign is not part of the number; it becomes an Operator token that
        // CParser::Literal joins to the number.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            return Number(start);
        }
        if (c == '`' || c == '"' || c == '\'') {
            return {c == '`' ? TokenKind::Name : TokenKind::Text, Quoted(c), start, true};
        }
        // The first spelling that fits wins, so the order of kOperators matters.
        for (const auto& [spelling, op] : kOperators) {
            if (text_.substr(pos_).starts_with(spelling)) {
                pos_ += spelling.size();
                return {TokenKind::Operator, std::string(op), start};
            }
        }
        ++pos_;
        switch (c) {
            case '(':
                return {TokenKind::Open, "(", start};
            case ')':
                return {TokenKind::Close, ")", start};
            case ',':
                return {TokenKind::Comma, ",", start};
            default:
                break;
        }
        throw CParseFailure{start, "unexpected character '" + std::string(1, c) + "'"};
    }

    // Takes letters along with digits, so that "5abc" is refused as a whole instead of splitting
    // into a number and a name. A sign is taken only right after an e: "1e-5" is one token, while
    // "1-5" stops before the minus. The look back at pos_ - 1 stays inside the token, since its
    // first character is a digit or a point.
    CToken Number(std::size_t start) {
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                ((text_[pos_] == '-' || text_[pos_] == '+') &&
                 (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E')))) {
            ++pos_;
        }
        const std::string spelled(text_.substr(start, pos_ - start));
        if (!ParseNumber(spelled)) {
            throw CParseFailure{start, "\"" + spelled + "\" is not a number"};
        }
        return {TokenKind::Number, spelled, start};
    }

    // Starts on the opening quote and ends after the closing one. 'it''s' gives it's, and two
    // quotes with nothing between them give an empty text. When the closing quote is missing, the
    // failure points at the opening one.
    std::string Quoted(char quote) {
        const std::size_t start = pos_++;
        std::string content;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c != quote) {
                content += c;
            } else if (pos_ < text_.size() && text_[pos_] == quote) {
                content += quote;
                ++pos_;
            } else {
                return content;
            }
        }
        throw CParseFailure{start, std::string("the quote ") + quote + " is not closed"};
    }

    // Longer spellings stand before their own prefixes; with "<" ahead of "<=", the text "<="
    // would be read as two operators. The second member is the one spelling that the parser and
    // CompareNumbers deal with.
    static constexpr std::pair<std::string_view, std::string_view> kOperators[] = {
        {"<=", "<="},     {">=", ">="},     {"==", "=="},     {"!=", "!="}, {"<>", "!="},
        {"\u2264", "<="}, {"\u2265", ">="}, {"\u2260", "!="}, {"<", "<"},   {">", ">"},
        {"=", "=="},      {"-", "-"},       {"+", "+"}};

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The words of the language, in any case; a name in backquotes is never one.
constexpr std::string_view kKeywords[] = {"and", "or", "not", "between", "in", "contains"};

// Lowers only the text, so keywords have to be passed in lower case.
bool IsWord(std::string_view text, std::string_view keyword) {
    return text.size() == keyword.size() &&
           std::equal(keyword.begin(), keyword.end(), text.begin(), [](char k, char t) {
               return k == std::tolower(static_cast<unsigned char>(t));
           });
}

bool IsKeyword(const CToken& token, std::string_view keyword) {
    return token.kind == TokenKind::Name && !token.quoted && IsWord(token.text, keyword);
}

bool IsAnyKeyword(std::string_view text) {
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [text](std::string_view keyword) { return IsWord(text, keyword); });
}

}  // namespace

bool IsPlainQueryName(std::string_view name) {
    // Uses the tokenizer's own character tests, so both agree on what a bare name is. The empty
    // check has to come before front().
    return !name.empty() && IsNameStart(name.front()) &&
           std::all_of(name.begin(), name.end(), IsNameChar) && !IsAnyKeyword(name);
}

// One struct serves all kinds, and the kind decides which fields count. And, Or and Not leave
// column at -1; the other kinds are leaves without children. Children are held as pointers to
// const, so copies of a query can share one tree.
struct CAttributeQuery::CNode {
    enum class Kind { And, Or, Not, Compare, Between, OneOf, Contains };
    Kind kind = Kind::Compare;
    std::shared_ptr<const CNode> left, right;  // And, Or; Not uses left
    int column = -1;
    std::string op;                             // Compare on numbers: < <= > >= == !=
    double low = 0.0, high = 0.0;               // Compare: low; Between: both
    std::vector<std::uint8_t> categoryMatches;  // categorical conditions: per category
    std::vector<double> numbers;                // OneOf on numbers
};

namespace {

using CNode = CAttributeQuery::CNode;
using CNodePtr = std::shared_ptr<const CNode>;

// Each grammar level calls the next tighter one: Or, And, Unary, Condition. The token list must
// end with an End token, and the attributes are held by reference, so they have to outlive the
// parser.
class CParser {
public:
    CParser(std::vector<CToken> tokens, const CElementAttributes& attributes)
        : tokens_(std::move(tokens)), attributes_(attributes) {}

    CNodePtr Parse() {
        if (Peek().kind == TokenKind::End) {
            throw CParseFailure{Peek().offset, "the query is empty"};
        }
        CNodePtr root = Or();
        // Or stops at the first token it cannot use, so leftovers such as the b in "a > 1 b" have
        // to be refused here.
        if (Peek().kind != TokenKind::End) {
            throw CParseFailure{Peek().offset,
                                "expected and, or or the end, found " + Describe(Peek())};
        }
        return root;
    }

private:
    const CToken& Peek() const { return tokens_[pos_]; }
    // Callers check the kind first and do not take the End token, which keeps pos_ inside the
    // list. The reference stays valid because tokens_ does not change during parsing.
    const CToken& Take() { return tokens_[pos_++]; }

    static std::string Describe(const CToken& token) {
        switch (token.kind) {
            case TokenKind::End:
                return "the end";
            case TokenKind::Text:
                return "\"" + token.text + "\"";
            default:
                return "'" + token.text + "'";
        }
    }

    static CNodePtr Combine(CNode::Kind kind, CNodePtr left, CNodePtr right) {
        auto node = std::make_shared<CNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    CNodePtr Or() {
        // Operands are read by And, which makes and bind tighter: "a > 1 or b > 2 and c > 3"
        // becomes Or(a, And(b, c)). Equal operators group from the left.
        CNodePtr left = And();
        while (IsKeyword(Peek(), "or")) {
            Take();
            left = Combine(CNode::Kind::Or, left, And());
        }
        return left;
    }

    CNodePtr And() {
        CNodePtr left = Unary();
        while (IsKeyword(Peek(), "and")) {
            Take();
            left = Combine(CNode::Kind::And, left, Unary());
        }
        return left;
    }

    CNodePtr Unary() {
        if (IsKeyword(Peek(), "not")) {
            Take();
            // Not takes just the next unary term, so "not a > 1 and b > 2" negates the first
            // condition alone. The recursion also allows "not not".
            return Combine(CNode::Kind::Not, Unary(), nullptr);
        }
        if (Peek().kind == TokenKind::Open) {
            Take();
            // Parentheses start again at the loosest level.
            CNodePtr inner = Or();
            Expect(TokenKind::Close, "')'");
            return inner;
        }
        return Condition();
    }

    void Expect(TokenKind kind, const std::string& what) {
        if (Peek().kind != kind) {
            throw CParseFailure{Peek().offset, "expected " + what + ", found " + Describe(Peek())};
        }
        Take();
    }

    // A literal: a number (with its sign) or a text, with its spelling and offset.
    struct CLiteral {
        bool isNumber = false;
        double number = 0.0;
        std::string text;
        std::size_t offset = 0;
    };

    // Reads one value with at most one sign before it; after is used only in the message. A minus
    // goes into the text as well as the number, a plus is dropped, and a sign before a quoted text
    // is refused.
    CLiteral Literal(const std::string& after) {
        const CToken& first = Peek();
        CLiteral literal;
        literal.offset = first.offset;
        std::string sign;
        if (first.kind == TokenKind::Operator && (first.text == "-" || first.text == "+")) {
            sign = Take().text;
        }
        const CToken& token = Peek();
        if (token.kind == TokenKind::Number) {
            literal.isNumber = true;
            literal.text = (sign == "-" ? "-" : "") + Take().text;
            // The dereference relies on the tokenizer, which makes Number tokens only from
            // spellings that ParseNumber accepts.
            literal.number = *ParseNumber(literal.text);
            return literal;
        }
        if (token.kind == TokenKind::Text && sign.empty()) {
            literal.text = Take().text;
            return literal;
        }
        throw CParseFailure{token.offset, "expected a number or a quoted text after " + after +
                                              ", found " + Describe(token)};
    }

    // Parses one condition and checks its value against the column's type. A keyword cannot stand
    // as the name unless it is in backquotes.
    CNodePtr Condition() {
        const CToken& nameToken = Peek();
        if (nameToken.kind != TokenKind::Name || IsReserved(nameToken)) {
            throw CParseFailure{nameToken.offset,
                                "expected an attribute name, found " + Describe(nameToken)};
        }
        Take();
        const int column = attributes_.FindColumn(nameToken.text);
        if (column < 0) {
            throw CParseFailure{nameToken.offset, "unknown attribute \"" + nameToken.text + "\""};
        }
        auto node = std::make_shared<CNode>();
        node->column = column;
        const CToken& opToken = Peek();
        const CAttributeColumn& attribute = attributes_.Column(column);
        if (IsKeyword(opToken, "between")) {
            Take();
            node->kind = CNode::Kind::Between;
            const CLiteral low = NumberFor(attribute, Literal("between"));
            // This and belongs to between and is taken here, before the loop in And can see it. In
            // "x between 1 and 5 and y > 2" only the second one joins two conditions.
            if (!IsKeyword(Peek(), "and")) {
                throw CParseFailure{Peek().offset, "expected 'and' after the low end of between"};
            }
            Take();
            const CLiteral high = NumberFor(attribute, Literal("and"));
            // Equal ends are allowed: between 3 and 3 matches the value 3.
            if (high.number < low.number) {
                // Reversed ends would match nothing, which reads as "no such elements".
                throw CParseFailure{high.offset, "the high end of between, " + high.text +
                                                     ", is below its low end, " + low.text};
            }
            node->low = low.number;
            node->high = high.number;
        } else if (IsKeyword(opToken, "in")) {
            Take();
            node->kind = CNode::Kind::OneOf;
            Expect(TokenKind::Open, "'(' after in");
            // At least one value is required, so "in ()" fails here.
            std::vector<CLiteral> list{Literal("'('")};
            while (Peek().kind == TokenKind::Comma) {
                Take();
                list.push_back(Literal("','"));
            }
            Expect(TokenKind::Close, "',' or ')'");
            // Types are checked once the list is closed, so a syntax error in the list is reported
            // ahead of a wrong type.
            for (const CLiteral& literal : list) {
                if (attribute.IsNumeric()) {
                    node->numbers.push_back(NumberFor(attribute, literal).number);
                } else {
                    // Text columns compare by spelling, even for a number literal: 1 matches the
                    // category "1" but not "1.0". Each literal adds its matches to those of the
                    // earlier ones.
                    MatchCategories(attribute, *node, [&](const std::string& category) {
                        return category == literal.text;
                    });
                }
            }
        } else if (IsKeyword(opToken, "contains")) {
            Take();
            node->kind = CNode::Kind::Contains;
            const CLiteral literal = Literal("contains");
            if (attribute.IsNumeric()) {
                throw CParseFailure{opToken.offset, "\"" + attribute.name +
                                                        "\" holds numbers: contains needs "
                                                        "text values"};
            }
            MatchCategories(attribute, *node, [&](const std::string& category) {
                // An empty text is found in every category, so it matches each element that has a
                // value.
                return category.find(literal.text) != std::string::npos;
            });
        } else if (opToken.kind == TokenKind::Operator && opToken.text != "-" &&
                   opToken.text != "+") {
            Take();
            node->kind = CNode::Kind::Compare;
            node->op = opToken.text;
            const CLiteral literal = Literal("'" + opToken.text + "'");
            if (attribute.IsNumeric()) {
                node->low = NumberFor(attribute, literal).number;
            } else if (node->op == "==" || node->op == "!=") {
                MatchCategories(attribute, *node, [&](const std::string& category) {
                    // For != the outer comparison flips the result: with categories up and down,
                    // != "up" gives the flags 0 and 1.
                    return (category == literal.text) == (node->op == "==");
                });
            } else {
                throw CParseFailure{opToken.offset, "\"" + attribute.name +
                                                        "\" holds text: compare it with ==, "
                                                        "!=, in or contains"};
            }
        } else {
            throw CParseFailure{opToken.offset, "expected a comparison after \"" + attribute.name +
                                                    "\", found " + Describe(opToken)};
        }
        return node;
    }

    static bool IsReserved(const CToken& token) {
        return token.kind == TokenKind::Name && !token.quoted && IsAnyKeyword(token.text);
    }

    // Passes a number literal through unchanged when the column is numeric and refuses every other
    // pairing. This is also what rejects between on a text column.
    static CLiteral NumberFor(const CAttributeColumn& attribute, CLiteral literal) {
        if (attribute.IsNumeric() && !literal.isNumber) {
            throw CParseFailure{literal.offset, "\"" + attribute.name +
                                                    "\" holds numbers: compare it with a "
                                                    "number"};
        }
        if (!attribute.IsNumeric()) {
            throw CParseFailure{literal.offset, "\"" + attribute.name +
                                                    "\" holds text: compare it with ==, !=, "
                                                    "in or contains"};
        }
        return literal;
    }

    template <typename Match>
    static void MatchCategories(const CAttributeColumn& attribute, CNode& node, Match match) {
        // Repeated calls for one node keep the flags already set, because the size stays the same
        // and matches are or-ed in. With categories up, down and flat, in ("up", "flat") ends as
        // 1, 0, 1.
        node.categoryMatches.resize(attribute.categories.size(), 0);
        for (std::size_t k = 0; k < attribute.categories.size(); ++k) {
            node.categoryMatches[k] |= match(attribute.categories[k]) ? 1 : 0;
        }
    }

    std::vector<CToken> tokens_;
    std::size_t pos_ = 0;
    const CElementAttributes& attributes_;
};

// Marks the elements whose value passes the test; a missing value (NaN) never does.
template <typename Test>
void MarkNumbers(const std::vector<double>& values, std::vector<std::uint8_t>& matches, Test test) {
    // The caller sizes matches beforehand, and values must hold at least as many entries.
    for (std::size_t e = 0; e < matches.size(); ++e) {
        matches[e] = !std::isnan(values[e]) && test(values[e]);
    }
}

void CompareNumbers(const std::vector<double>& values, const std::string& op, double bound,
                    std::vector<std::uint8_t>& matches) {
    if (op == "<") {
        MarkNumbers(values, matches, [bound](double v) { return v < bound; });
    } else if (op == "<=") {
        MarkNumbers(values, matches, [bound](double v) { return v <= bound; });
    } else if (op == ">") {
        MarkNumbers(values, matches, [bound](double v) { return v > bound; });
    } else if (op == ">=") {
        MarkNumbers(values, matches, [bound](double v) { return v >= bound; });
    } else if (op == "==") {
        MarkNumbers(values, matches, [bound](double v) { return v == bound; });
    } else {
        // Only != is left here. MarkNumbers still leaves out missing values, so an element without
        // a value does not count as different.
        MarkNumbers(values, matches, [bound](double v) { return v != bound; });
    }
}

// Returns one entry per element, each 0 or 1. The bitwise operators below depend on that, above
// all the ^= 1 of Not.
std::vector<std::uint8_t> EvaluateNode(const CNode& node, const CElementAttributes& attributes) {
    const std::size_t count = attributes.ElementNames().size();
    switch (node.kind) {
        case CNode::Kind::And:
        case CNode::Kind::Or: {
            // Both sides are evaluated for all elements; there is no short cut when the left side
            // already decides.
            std::vector<std::uint8_t> left = EvaluateNode(*node.left, attributes);
            const std::vector<std::uint8_t> right = EvaluateNode(*node.right, attributes);
            for (std::size_t e = 0; e < count; ++e) {
                left[e] = node.kind == CNode::Kind::And ? left[e] & right[e] : left[e] | right[e];
            }
            return left;
        }
        case CNode::Kind::Not: {
            std::vector<std::uint8_t> inner = EvaluateNode(*node.left, attributes);
            for (std::uint8_t& match : inner) {
                match ^= 1;
            }
            return inner;
        }
        default:
            break;
    }
    const CAttributeColumn& attribute = attributes.Column(node.column);
    std::vector<std::uint8_t> matches(count, 0);
    if (!attribute.IsNumeric()) {
        for (std::size_t e = 0; e < count; ++e) {
            const std::int32_t code = attribute.codes[e];
            // The code indexes the flags worked out during parsing, which is why the column must
            // have the same categories as it had then. A code of -1 means no value and gives 0.
            matches[e] = code >= 0 ? node.categoryMatches[static_cast<std::size_t>(code)] : 0;
        }
        return matches;
    }
    const std::vector<double>& values = attribute.values;
    if (node.kind == CNode::Kind::Compare) {
        CompareNumbers(values, node.op, node.low, matches);
    } else if (node.kind == CNode::Kind::Between) {
        MarkNumbers(values, matches, [&node](double v) { return v >= node.low && v <= node.high; });
    } else {
        // What remains is OneOf, since the parser refuses contains on numeric columns. Values have
        // to equal a listed number exactly.
        MarkNumbers(values, matches, [&node](double v) {
            return std::find(node.numbers.begin(), node.numbers.end(), v) != node.numbers.end();
        });
    }
    return matches;
}

}  // namespace

std::string CQueryError::Text() const {
    return "at character " + std::to_string(position) + ": " + message;
}

std::variant<CAttributeQuery, CQueryError> CAttributeQuery::Parse(
    std::string_view text, const CElementAttributes& attributes) {
    try {
        // The whole text is tokenized before parsing starts, so an unclosed quote at the end is
        // reported ahead of an unknown attribute at the beginning.
        CParser parser(CTokenizer(text).Tokens(), attributes);
        CAttributeQuery query;
        // Parse throws rather than return an empty tree, so a query handed back from here has a
        // root.
        query.root_ = parser.Parse();
        query.text_ = std::string(text);
        return query;
    } catch (const CParseFailure& failure) {
        return CQueryError{CharacterPosition(text, failure.offset), failure.message};
    }
}

std::vector<std::uint8_t> CAttributeQuery::Evaluate(const CElementAttributes& attributes) const {
    // Dereferences root_ unchecked, so the query must come from a successful Parse; a
    // default-constructed one has no tree.
    return EvaluateNode(*root_, attributes);
}
