/*
 * Turns a filter text into a FilterNode tree by recursive descent with one token of lookahead.
 * Advance scans the token at i_ into tok_. Each Parse method starts from tok_, calls Advance once
 * it has used a token, and returns with tok_ on the first token after its rule. Every error goes
 * through Fail, which throws dvk::Error with a 1-based position and the whole text.
 */
#include "catalog/store/filter.h"

#include <cctype>
#include <charconv>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

enum class Tok { End, Ident, QuotedIdent, Number, String, LParen, RParen, Op };

struct Token {
    Tok Kind = Tok::End;
    std::string Text;  // identifier, number text, string value or operator
    size_t Pos = 0;    // 1-based character position for messages
};

// Each byte from 0x80 up counts as a letter, so the UTF-8 bytes of a non-ASCII field name stay
// inside one Ident token.
bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || std::isdigit(c); }

class Parser {
public:
    // Scans the first token at once, so tok_ is valid before any Parse method runs.
    explicit Parser(std::string_view text) : text_(text) { Advance(); }

    std::unique_ptr<FilterNode> ParseAll() {
        auto root = ParseOr();
        // Anything after a complete expression is an error, such as "b" in "a = 1 b = 2" or a
        // stray ")".
        if (tok_.Kind != Tok::End) Fail("лишний текст \"" + tok_.Text + "\"");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& reason, size_t pos = 0) const {
        throw Error("Ошибка в выражении фильтра: " + reason + " (позиция " +
                    std::to_string(pos ? pos : tok_.Pos) + ")\r\nФильтр: " + std::string(text_));
    }

    // Pos is taken after the blanks are skipped, so errors point at the token itself; at the end
    // of the text tok_ stays End with empty Text.
    void Advance() {
        while (i_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[i_]))) ++i_;
        tok_ = Token{};
        tok_.Pos = i_ + 1;
        if (i_ >= text_.size()) return;
        const unsigned char c = text_[i_];
        if (c == '\'') return ReadString();
        if (c == '"') return ReadQuotedIdent();
        if (std::isdigit(c) || (c == '.' && i_ + 1 < text_.size() && std::isdigit(text_[i_ + 1])))
            return ReadNumber();
        if (IsIdentStart(c)) {
            const size_t b = i_;
            while (i_ < text_.size() && IsIdentChar(text_[i_])) ++i_;
            tok_.Kind = Tok::Ident;
            tok_.Text = std::string(text_.substr(b, i_ - b));
            return;
        }
        if (c == '(' || c == ')') {
            tok_.Kind = c == '(' ? Tok::LParen : Tok::RParen;
            tok_.Text = std::string(1, static_cast<char>(c));
            ++i_;
            return;
        }
        // Two-character operators are tried before their one-character prefixes, so "<=" is not
        // read as "<" and "=". The minus is its own token, which ParseOperand joins to the number
        // after it.
        for (const char* op : {"<=", ">=", "<>", "=", "<", ">", "-"}) {
            if (text_.substr(i_).starts_with(op)) {
                tok_.Kind = Tok::Op;
                tok_.Text = op;
                i_ += std::string_view(op).size();
                return;
            }
        }
        Fail("недопустимый символ \"" + Utf8Left(text_.substr(i_), 1) + "\"", i_ + 1);
    }

    // Each doubled quote becomes one, so 'O''Neil' gives O'Neil. An unclosed string is reported at
    // its opening quote.
    void ReadString() {
        const size_t start = i_ + 1;
        ++i_;
        std::string value;
        for (;;) {
            if (i_ >= text_.size()) Fail("не закрыта кавычка", start);
            if (text_[i_] == '\'') {
                if (i_ + 1 < text_.size() && text_[i_ + 1] == '\'') {
                    value += '\'';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            value += text_[i_++];
        }
        tok_.Kind = Tok::String;
        tok_.Text = std::move(value);
    }

    // The name runs to the next double quote with no escape, so a name cannot contain one.
    void ReadQuotedIdent() {
        const size_t start = i_ + 1;
        const size_t close = text_.find('"', i_ + 1);
        if (close == std::string_view::npos) Fail("не закрыта кавычка в имени поля", start);
        tok_.Kind = Tok::QuotedIdent;
        tok_.Text = std::string(text_.substr(i_ + 1, close - i_ - 1));
        if (tok_.Text.empty()) Fail("пустое имя поля", start);
        i_ = close + 1;
    }

    // Takes no exponent and at most one fraction. A letter, underscore or non-ASCII byte right
    // after the digits, as in "1.5x", is rejected, and the message quotes the number together with
    // that character.
    void ReadNumber() {
        const size_t b = i_;
        while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_]))) ++i_;
        if (i_ < text_.size() && text_[i_] == '.') {
            ++i_;
            while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_]))) ++i_;
        }
        if (i_ < text_.size() && IsIdentChar(text_[i_]))
            Fail("неверное число \"" + std::string(text_.substr(b, i_ - b + 1)) + "\"", b + 1);
        tok_.Kind = Tok::Number;
        tok_.Text = std::string(text_.substr(b, i_ - b));
    }

    bool IsWord(const char* word) const {
        return tok_.Kind == Tok::Ident && SameTextCI(tok_.Text, word);
    }

    // Builds one flat node for all operands joined by word: "a=1 or b=2 or c=3" gives a single Or
    // with three children. A lone operand comes back as it is, with no wrapper.
    std::unique_ptr<FilterNode> Chain(FilterNode::Kind kind, const char* word,
                                      std::unique_ptr<FilterNode> (Parser::*next)()) {
        auto first = (this->*next)();
        if (!IsWord(word)) return first;
        auto node = std::make_unique<FilterNode>();
        node->NodeKind = kind;
        node->Children.push_back(std::move(first));
        while (IsWord(word)) {
            Advance();
            node->Children.push_back((this->*next)());
        }
        return node;
    }

    std::unique_ptr<FilterNode> ParseOr() {
        return Chain(FilterNode::Kind::Or, "or", &Parser::ParseAnd);
    }
    std::unique_ptr<FilterNode> ParseAnd() {
        return Chain(FilterNode::Kind::And, "and", &Parser::ParseNot);
    }

    // not takes only the next not-expr, so "not a = 1 and b = 2" negates just a = 1, and "not not
    // x" nests two Not nodes.
    std::unique_ptr<FilterNode> ParseNot() {
        if (!IsWord("not")) return ParsePrimary();
        Advance();
        auto node = std::make_unique<FilterNode>();
        node->NodeKind = FilterNode::Kind::Not;
        node->Children.push_back(ParseNot());
        return node;
    }

    std::unique_ptr<FilterNode> ParsePrimary() {
        if (tok_.Kind == Tok::LParen) {
            const size_t open = tok_.Pos;
            Advance();
            auto inner = ParseOr();
            if (tok_.Kind != Tok::RParen)
                Fail("нет закрывающей скобки к скобке в позиции " + std::to_string(open));
            Advance();
            return inner;
        }
        // Without parentheses a primary must be a full comparison; a bare field such as "Active"
        // fails when ParseCompareOp finds no operator.
        auto node = std::make_unique<FilterNode>();
        node->NodeKind = FilterNode::Kind::Compare;
        node->Left = ParseOperand();
        node->Op = ParseCompareOp();
        node->Right = ParseOperand();
        return node;
    }

    CompareOp ParseCompareOp() {
        static const std::pair<const char*, CompareOp> ops[] = {
            {"=", CompareOp::Equal},   {"<>", CompareOp::NotEqual},
            {"<", CompareOp::Less},    {"<=", CompareOp::LessEqual},
            {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual}};
        if (tok_.Kind == Tok::Op) {
            for (const auto& [text, op] : ops) {
                if (tok_.Text == text) {
                    Advance();
                    return op;
                }
            }
        }
        Fail(tok_.Kind == Tok::End ? "ожидается сравнение, а выражение кончилось"
                                   : "ожидается сравнение вместо \"" + tok_.Text + "\"");
    }

    FilterOperand ParseOperand() {
        FilterOperand o;
        // Copied because Advance overwrites tok_ before its text and position are used.
        const Token t = tok_;
        switch (t.Kind) {
            case Tok::String:
                o.OperandKind = FilterOperand::Kind::Text;
                o.Value = FieldValue(t.Text);
                Advance();
                return o;
            case Tok::Number:
                Advance();
                return NumberOperand(t.Text, t.Pos);
            case Tok::Op:
                // Blanks may stand between the minus and the number, since Advance skips them. The
                // joined text "-5" is parsed, and an error in it points at the minus.
                if (t.Text == "-") {
                    Advance();
                    if (tok_.Kind != Tok::Number) Fail("после минуса ожидается число");
                    const Token n = tok_;
                    Advance();
                    return NumberOperand("-" + n.Text, t.Pos);
                }
                break;
            case Tok::QuotedIdent:
                o.OperandKind = FilterOperand::Kind::Field;
                o.Field = t.Text;
                Advance();
                return o;
            case Tok::Ident:
                if (SameTextCI(t.Text, "true") || SameTextCI(t.Text, "false")) {
                    o.OperandKind = FilterOperand::Kind::Logical;
                    o.Value = FieldValue(SameTextCI(t.Text, "true"));
                    Advance();
                    return o;
                }
                // Unquoted and, or and not cannot name a field; a field with such a name must be
                // written in double quotes.
                if (SameTextCI(t.Text, "and") || SameTextCI(t.Text, "or") ||
                    SameTextCI(t.Text, "not"))
                    break;
                o.OperandKind = FilterOperand::Kind::Field;
                o.Field = t.Text;
                Advance();
                return o;
            default:
                break;
        }
        Fail(t.Kind == Tok::End ? "ожидается поле или значение, а выражение кончилось"
                                : "ожидается поле или значение вместо \"" + t.Text + "\"");
    }

    // A text without a dot is tried as a 64-bit integer first. When that fails, as for
    // 99999999999999999999, which is out of range, it is read as a double instead. A text with a
    // dot is always read as a double.
    FilterOperand NumberOperand(const std::string& text, size_t pos) const {
        FilterOperand o;
        o.OperandKind = FilterOperand::Kind::Number;
        const char* b = text.data();
        const char* e = b + text.size();
        if (text.find('.') == std::string::npos) {
            int64_t i = 0;
            if (std::from_chars(b, e, i).ec == std::errc()) {
                o.Value = FieldValue(static_cast<long long>(i));
                return o;
            }
        }
        double d = 0;
        if (std::from_chars(b, e, d).ec != std::errc())
            Fail("неверное число \"" + text + "\"", pos);
        o.Value = FieldValue(d);
        return o;
    }

    std::string_view text_;
    size_t i_ = 0;
    Token tok_;
};

}  // namespace

// Text keeps the input as given, since the errors of FilterToSql quote it.
FilterExpr ParseFilter(std::string_view text) {
    FilterExpr expr;
    expr.Text = std::string(text);
    // A blank text is kept away from the Parser, where it would fail asking for an operand.
    if (Trim(text).empty()) return expr;
    Parser parser(text);
    expr.Root = parser.ParseAll();
    return expr;
}

}  // namespace dvk
