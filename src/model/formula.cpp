/*
 * Parses an expression text into a tree of nodes and then walks that tree to a value. Lexer turns
 * bytes into tokens one at a time, and Parser pulls those tokens and builds nodes by recursive
 * descent, one method per precedence level from ParseOr down to ParsePrimary. While it parses, it
 * counts nodes and nesting depth to keep the tree bounded. Evaluator computes each node and hands
 * any unknown name or call to the caller's hooks. EvalExpression, EvalFormula and FormulaNames
 * each parse afresh, so no state is shared between calls, and every failure goes through Fail with
 * the byte offset where it was found.
 */
#include "model/formula.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// Deep enough for any formula a person writes, shallow enough for the stack.
constexpr int kMaxDepth = 200;
// A long chain of operators makes a deep tree too; no formula or report field comes near it.
constexpr int kMaxNodes = 5000;
// Checked in ParseName before each argument is parsed, so the fourth argument is the one that
// fails.
constexpr size_t kMaxArgs = 3;

enum class Tok { Number, Text, Name, Op, LParen, RParen, Comma, End };

struct Token {
    Tok kind = Tok::End;
    size_t pos = 0;
    std::string text;  // name, text value, or the operator in upper case
    double number = 0;
};

struct Node {
    enum class Kind { Number, Text, Name, Call, Unary, Binary } kind;
    size_t pos = 0;  // where it starts
    size_t end = 0;  // one past its last byte
    double number = 0;
    std::string text;  // text value, name, or operator
    std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

// pos is a byte offset and stays one in the thrown error, while the message shows a 1-based
// character column: in "ФФ+x" the "+" is at byte 4 but column 3, because each Cyrillic letter
// takes two bytes.
[[noreturn]] void Fail(std::string_view expr, size_t pos, const std::string& what) {
    const size_t column = Utf8Length(expr.substr(0, pos)) + 1;
    throw ExpressionError("Ошибка в выражении \"" + std::string(expr) + "\": " + what +
                              " (позиция " + std::to_string(column) + ")",
                          what, pos);
}

// Any byte from 0x80 up counts, so every byte of a multi-byte UTF-8 letter stays inside a name;
// digits may follow a name's first character but never start one.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBuiltIn(const std::string& upperName) {
    return upperName == "INT" || upperName == "FRAC" || upperName == "ROUND";
}

class Lexer {
public:
    explicit Lexer(std::string_view expr) : expr_(expr) {}

    // Skips every byte up to and including the space, control characters too, and returns an End
    // token at the end of the text; each token records the offset it starts at.
    Token Next() {
        while (pos_ < expr_.size() && static_cast<unsigned char>(expr_[pos_]) <= ' ') ++pos_;
        Token t;
        t.pos = pos_;
        if (pos_ >= expr_.size()) return t;
        const char c = expr_[pos_];
        if (IsDigit(c)) return LexNumber(t);
        if (c == '\'') return LexText(t);
        if (IsNameStart(static_cast<unsigned char>(c))) return LexName(t);
        // Only single-byte punctuation is left here; two-character operators take their second
        // byte through Peek.
        ++pos_;
        switch (c) {
            case '(':
                t.kind = Tok::LParen;
                return t;
            case ')':
                t.kind = Tok::RParen;
                return t;
            case ',':
                t.kind = Tok::Comma;
                return t;
            case '+':
            case '-':
            case '*':
            case '/':
            case '=':
                return Op(t, std::string(1, c));
            case '<':
                // Checked before the plain "<", so "<>" and "<=" are read as one operator, never
                // as "<" followed by ">" or "=".
                if (Peek('>')) return Op(t, "<>");
                if (Peek('=')) return Op(t, "<=");
                return Op(t, "<");
            case '>':
                if (Peek('=')) return Op(t, ">=");
                return Op(t, ">");
            default:
                break;
        }
        // Reached for any other byte; Utf8Left quotes the whole character, not only its first
        // byte.
        Fail(expr_, t.pos, "недопустимый символ \"" + Utf8Left(expr_.substr(t.pos), 1) + "\"");
    }

private:
    bool Peek(char c) {
        if (pos_ < expr_.size() && expr_[pos_] == c) return ++pos_, true;
        return false;
    }
    static Token Op(Token t, std::string op) {
        t.kind = Tok::Op;
        t.text = std::move(op);
        return t;
    }
    // Reads digits with an optional fraction, and a dot needs a digit after it, so "1." yields the
    // number 1 and leaves the dot to fail as an invalid character. No sign or exponent is read
    // here: "-2" is unary minus applied to 2.
    Token LexNumber(Token t) {
        size_t end = pos_;
        while (end < expr_.size() && IsDigit(expr_[end])) ++end;
        if (end + 1 < expr_.size() && expr_[end] == '.' && IsDigit(expr_[end + 1])) {
            ++end;
            while (end < expr_.size() && IsDigit(expr_[end])) ++end;
        }
        std::from_chars(expr_.data() + pos_, expr_.data() + end, t.number);
        t.kind = Tok::Number;
        pos_ = end;
        return t;
    }
    // A doubled quote inside the text is one quote character, so 'it''s' gives it's; running off
    // the end reports the position of the opening quote.
    Token LexText(Token t) {
        ++pos_;
        for (;;) {
            if (pos_ >= expr_.size()) Fail(expr_, t.pos, "не закрыта кавычка текста");
            const char c = expr_[pos_++];
            if (c != '\'') {
                t.text += c;
            } else if (Peek('\'')) {
                t.text += '\'';
            } else {
                break;
            }
        }
        t.kind = Tok::Text;
        return t;
    }
    // A dot joins two parts only when a character that may start a name follows it, so "a.b" is
    // one name while "a.1" ends at "a". The four word operators are recognised in any case and
    // passed on in upper case; every other word keeps its spelling.
    Token LexName(Token t) {
        size_t end = pos_;
        for (;;) {
            while (end < expr_.size() && IsNameChar(static_cast<unsigned char>(expr_[end]))) ++end;
            // An inner dot joins "Table.Field" into one name.
            if (end + 1 < expr_.size() && expr_[end] == '.' &&
                IsNameStart(static_cast<unsigned char>(expr_[end + 1]))) {
                ++end;
                continue;
            }
            break;
        }
        t.text = std::string(expr_.substr(pos_, end - pos_));
        pos_ = end;
        const std::string upper = UpperCase(t.text);
        if (upper == "MOD" || upper == "AND" || upper == "OR" || upper == "NOT")
            return Op(t, upper);
        t.kind = Tok::Name;
        return t;
    }

    std::string_view expr_;
    size_t pos_ = 0;
};

class Parser {
public:
    // The constructor already reads the first token, so a lexing error is thrown while the Parser
    // is being built; tok_ always holds the next token not yet consumed.
    explicit Parser(std::string_view expr) : expr_(expr), lexer_(expr) { Advance(); }

    // Empty or blank input fails at offset 0; anything left after a whole expression, such as the
    // second number in "1 2", fails at that leftover token.
    NodePtr ParseAll() {
        if (tok_.kind == Tok::End) Fail(expr_, 0, "пустое выражение");
        NodePtr n = ParseOr();
        if (tok_.kind != Tok::End) Fail(expr_, tok_.pos, "лишний текст после выражения");
        return n;
    }

private:
    void Advance() { tok_ = lexer_.Next(); }
    bool IsOp(const char* op) const { return tok_.kind == Tok::Op && tok_.text == op; }

    // nodes_ counts every node of this parse, so the limit also catches long flat chains like
    // "1+1+...+1" that never nest.
    NodePtr Make(Node::Kind kind, size_t pos) {
        if (++nodes_ > kMaxNodes) Fail(expr_, pos, "слишком длинное выражение");
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->pos = pos;
        return n;
    }
    // The node spans both operands, from the start of the left one to the end of the right one;
    // FormulaArgs::Source relies on that span.
    NodePtr Binary(std::string op, NodePtr left, NodePtr right) {
        NodePtr n = Make(Node::Kind::Binary, left->pos);
        n->text = std::move(op);
        n->end = right->end;
        n->kids.push_back(std::move(left));
        n->kids.push_back(std::move(right));
        return n;
    }

    // Each binary level loops instead of recursing, which makes operators of one level
    // left-associative: "8-3-2" is (8-3)-2 = 3.
    NodePtr ParseOr() {
        NodePtr left = ParseAnd();
        while (IsOp("OR")) {
            Advance();
            left = Binary("OR", std::move(left), ParseAnd());
        }
        return left;
    }
    NodePtr ParseAnd() {
        NodePtr left = ParseNot();
        while (IsOp("AND")) {
            Advance();
            left = Binary("AND", std::move(left), ParseNot());
        }
        return left;
    }
    // NOT sits above comparisons, so "NOT a = b" means NOT (a = b); a chain of NOTs recurses
    // through Nested, which bounds its depth.
    NodePtr ParseNot() {
        if (!IsOp("NOT")) return ParseComparison();
        const size_t pos = tok_.pos;
        Advance();
        return Unary("NOT", pos, Nested(&Parser::ParseNot));
    }
    // Comparisons chain left to right too: "1 < 2 < 3" compares the boolean true, used as 1, with
    // 3.
    NodePtr ParseComparison() {
        NodePtr left = ParseSum();
        while (IsOp("=") || IsOp("<>") || IsOp("<") || IsOp(">") || IsOp("<=") || IsOp(">=")) {
            std::string op = tok_.text;
            Advance();
            left = Binary(std::move(op), std::move(left), ParseSum());
        }
        return left;
    }
    NodePtr ParseSum() {
        NodePtr left = ParseProduct();
        while (IsOp("+") || IsOp("-")) {
            std::string op = tok_.text;
            Advance();
            left = Binary(std::move(op), std::move(left), ParseProduct());
        }
        return left;
    }
    NodePtr ParseProduct() {
        NodePtr left = ParseUnary();
        while (IsOp("*") || IsOp("/") || IsOp("MOD")) {
            std::string op = tok_.text;
            Advance();
            left = Binary(std::move(op), std::move(left), ParseUnary());
        }
        return left;
    }
    // Unary signs bind tighter than "*", so "-2*3" is (-2)*3, and "--2" is 2 after two nested
    // Unary nodes.
    NodePtr ParseUnary() {
        if (!IsOp("-") && !IsOp("+")) return ParsePrimary();
        std::string op = tok_.text;
        const size_t pos = tok_.pos;
        Advance();
        return Unary(op, pos, Nested(&Parser::ParseUnary));
    }
    NodePtr Unary(const std::string& op, size_t pos, NodePtr operand) {
        NodePtr n = Make(Node::Kind::Unary, pos);
        n->text = op;
        n->end = operand->end;
        n->kids.push_back(std::move(operand));
        return n;
    }
    // Guards every recursion that does not consume a binary operator first: NOT, unary signs,
    // brackets and call arguments. depth_ is restored on return; when Fail throws, the parser is
    // discarded anyway.
    NodePtr Nested(NodePtr (Parser::*rule)()) {
        if (++depth_ > kMaxDepth) Fail(expr_, tok_.pos, "слишком глубокая вложенность");
        NodePtr n = (this->*rule)();
        --depth_;
        return n;
    }

    NodePtr ParsePrimary() {
        // Copied because Advance overwrites tok_ before the node is finished.
        const Token t = tok_;
        switch (t.kind) {
            case Tok::Number:
            case Tok::Text: {
                NodePtr n =
                    Make(t.kind == Tok::Number ? Node::Kind::Number : Node::Kind::Text, t.pos);
                n->number = t.number;
                n->text = t.text;
                Advance();
                n->end = LastEnd();
                return n;
            }
            case Tok::Name:
                return ParseName(t);
            case Tok::LParen: {
                Advance();
                NodePtr n = Nested(&Parser::ParseOr);
                Expect(Tok::RParen, t.pos, "не закрыта скобка");
                n->pos = t.pos;  // the brackets belong to the value
                n->end = LastEnd();
                return n;
            }
            case Tok::End:
                Fail(expr_, t.pos, "выражение оборвано, ожидается значение");
            default:
                Fail(expr_, t.pos, "ожидается число, текст, имя или \"(\"");
        }
    }

    // A name directly followed by "(" becomes a call, even with blanks between them, and "f()" is
    // a call with no arguments; each argument is a full expression parsed through Nested.
    NodePtr ParseName(const Token& t) {
        Advance();
        if (tok_.kind != Tok::LParen) {
            NodePtr n = Make(Node::Kind::Name, t.pos);
            n->text = t.text;
            n->end = LastEnd();
            return n;
        }
        NodePtr call = Make(Node::Kind::Call, t.pos);
        call->text = t.text;
        const size_t open = tok_.pos;
        Advance();
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                if (call->kids.size() == kMaxArgs)
                    Fail(expr_, tok_.pos, "у функции " + t.text + " больше трёх аргументов");
                call->kids.push_back(Nested(&Parser::ParseOr));
                if (tok_.kind != Tok::Comma) break;
                Advance();
            }
        }
        Expect(Tok::RParen, open, "не закрыта скобка вызова " + t.text);
        call->end = LastEnd();
        return call;
    }

    // When the text ends instead, the error points at the opening bracket given as openPos;
    // otherwise it points at the token found in its place.
    void Expect(Tok kind, size_t openPos, const std::string& what) {
        if (tok_.kind != kind) Fail(expr_, tok_.kind == Tok::End ? openPos : tok_.pos, what);
        Advance();
    }
    // One past the token consumed last: the start of the current token, trailing blanks cut.
    size_t LastEnd() const {
        // For "a + b" after reading "a", tok_ is "+" at offset 2; stepping back over the blank
        // gives 1.
        size_t e = tok_.kind == Tok::End ? expr_.size() : tok_.pos;
        while (e > 0 && static_cast<unsigned char>(expr_[e - 1]) <= ' ') --e;
        return e;
    }

    std::string_view expr_;
    Lexer lexer_;
    Token tok_;
    int depth_ = 0;
    int nodes_ = 0;
};

// from_chars must consume the whole trimmed text, so "12abc" is rejected rather than read as 12;
// an empty or blank text is 0.
std::optional<double> TextToNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return 0.0;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// Holds references to the text and the hooks, so both must outlive it; evaluation walks the tree
// recursively and never changes it.
class Evaluator {
public:
    Evaluator(std::string_view expr, const FormulaHooks& hooks) : expr_(expr), hooks_(hooks) {}

    FormulaValue Eval(const Node& n) const {
        switch (n.kind) {
            case Node::Kind::Number:
                return n.number;
            case Node::Kind::Text:
                return n.text;
            case Node::Kind::Name:
                return Variable(n);
            case Node::Kind::Call:
                return Call(n);
            case Node::Kind::Unary:
                return UnaryOp(n);
            case Node::Kind::Binary:
                return BinaryOp(n);
        }
        // Not reached, because each kind returns above.
        return 0.0;
    }

private:
    class Args final : public FormulaArgs {
    public:
        Args(const Evaluator& ev, const Node& call) : ev_(ev), call_(call) {}
        size_t Count() const override { return call_.kids.size(); }
        // Evaluates the argument each time it is asked for, so a hook that calls Value twice
        // evaluates it twice, and one that never calls it skips the argument and its errors.
        FormulaValue Value(size_t i) const override { return ev_.Eval(*call_.kids.at(i)); }
        // Cuts the argument's span out of the original text, brackets included when it was
        // bracketed: for "f((a), b+1)" argument 1 is "b+1".
        std::string Source(size_t i) const override {
            const Node& k = *call_.kids.at(i);
            return std::string(ev_.expr_.substr(k.pos, k.end - k.pos));
        }

    private:
        const Evaluator& ev_;
        const Node& call_;
    };

    FormulaValue Variable(const Node& n) const {
        // A missing hook and a hook that returns nullopt both end in the unknown-variable error.
        if (hooks_.variable)
            if (auto v = hooks_.variable(n.text)) return *std::move(v);
        Fail(expr_, n.pos, "неизвестная переменная " + n.text);
    }

    FormulaValue Call(const Node& n) const {
        const std::string upper = UpperCase(n.text);
        // Built-ins are matched before the function hook, so a hook cannot replace INT, FRAC or
        // ROUND. INT(-2.7) is -2 and FRAC(-2.7) is -0.7; ROUND follows the current floating-point
        // rounding mode.
        if (IsBuiltIn(upper)) {
            if (n.kids.size() != 1)
                Fail(expr_, n.pos, "функция " + upper + " ожидает один аргумент");
            const double x = Num(Eval(*n.kids[0]), *n.kids[0]);
            if (upper == "INT") return std::trunc(x);
            if (upper == "FRAC") return x - std::trunc(x);
            return std::nearbyint(x);
        }
        if (hooks_.function) {
            const Args args(*this, n);
            if (auto v = hooks_.function(n.text, args)) return *std::move(v);
        }
        Fail(expr_, n.pos, "неизвестная функция " + n.text);
    }

    FormulaValue UnaryOp(const Node& n) const {
        const FormulaValue v = Eval(*n.kids[0]);
        if (n.text == "NOT") return !Bool(v, *n.kids[0]);
        const double x = Num(v, *n.kids[0]);
        return n.text == "-" ? -x : x;
    }

    FormulaValue BinaryOp(const Node& n) const {
        const Node& ln = *n.kids[0];
        const Node& rn = *n.kids[1];
        const std::string& op = n.text;
        // Returns the left value when it decides the result (false for AND, true for OR),
        // otherwise the right operand's truth, so in "0 AND x" the name x is never looked up.
        if (op == "AND" || op == "OR") {
            const bool l = Bool(Eval(ln), ln);
            if (op == "AND" ? !l : l) return l;
            return Bool(Eval(rn), rn);
        }
        const FormulaValue l = Eval(ln);
        const FormulaValue r = Eval(rn);
        const auto* lt = std::get_if<std::string>(&l);
        const auto* rt = std::get_if<std::string>(&r);
        // Only two texts are joined; "'2' + 3" converts the text and gives 5.
        if (op == "+" && lt && rt) return *lt + *rt;
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
            // Texts compare as texts only when both sides are texts; "'10' < 9" converts '10' to a
            // number and is false.
            const int c = lt && rt ? CompareCp1251(*lt, *rt) : Compare(Num(l, ln), Num(r, rn));
            if (op == "=") return c == 0;
            if (op == "<>") return c != 0;
            if (op == "<") return c < 0;
            if (op == ">") return c > 0;
            if (op == "<=") return c <= 0;
            return c >= 0;
        }
        const double a = Num(l, ln);
        const double b = Num(r, rn);
        if (op == "+") return a + b;
        if (op == "-") return a - b;
        if (op == "*") return a * b;
        if (op == "/") {
            // Checked before dividing, so "/" never yields an infinity from a zero divisor.
            if (b == 0) Fail(expr_, rn.pos, "деление на ноль");
            return a / b;
        }
        // MOD works on whole numbers, as the integer operator it is; fmod keeps the sign of
        // the dividend like the integer remainder and stays defined beyond the range of any
        // integer type (a report field may hold a large amount).
        const double ia = std::trunc(a);
        // For -7.5 MOD 2.9 both values are truncated first, giving -7 MOD 2 = -1; a divisor
        // between -1 and 1 truncates to 0 and fails.
        const double ib = std::trunc(b);
        if (ib == 0) Fail(expr_, rn.pos, "деление на ноль");
        return std::fmod(ia, ib) + 0.0;  // + 0.0: no "-0" in a printed result
    }

    static int Compare(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

    // Text is converted here so that a failure reports the position of the node that produced it;
    // other values go through FormulaToNumber, where a boolean becomes 1 or 0.
    double Num(const FormulaValue& v, const Node& at) const {
        if (const auto* t = std::get_if<std::string>(&v)) {
            if (auto x = TextToNumber(*t)) return *x;
            Fail(expr_, at.pos, "текст \"" + *t + "\" не является числом");
        }
        return FormulaToNumber(v);
    }
    // Any text is refused as a boolean, even '1' or '', while a number is true when it is not 0.
    bool Bool(const FormulaValue& v, const Node& at) const {
        if (std::holds_alternative<std::string>(v))
            Fail(expr_, at.pos, "ожидается логическое значение, а не текст");
        return FormulaToBool(v);
    }

    std::string_view expr_;
    const FormulaHooks& hooks_;
};

// Walks in pre-order, listing a node before its kids and the left kid before the right, which
// gives the written order; a call is listed before the names in its arguments.
void CollectNames(const Node& n, std::vector<FormulaName>& out) {
    if (n.kind == Node::Kind::Name) out.push_back({n.text, false, n.pos});
    if (n.kind == Node::Kind::Call && !IsBuiltIn(UpperCase(n.text)))
        out.push_back({n.text, true, n.pos});
    for (const NodePtr& kid : n.kids) CollectNames(*kid, out);
}

}  // namespace

// Parses without evaluating, so names under a short-circuited AND or OR are listed as well.
std::vector<FormulaName> FormulaNames(std::string_view text) {
    Parser parser(text);
    const NodePtr root = parser.ParseAll();
    std::vector<FormulaName> names;
    CollectNames(*root, names);
    return names;
}

// The whole tree is built before evaluation starts, so a syntax error anywhere is reported even
// where evaluation would never reach it.
FormulaValue EvalExpression(std::string_view text, const FormulaHooks& hooks) {
    Parser parser(text);
    const NodePtr root = parser.ParseAll();
    return Evaluator(text, hooks).Eval(*root);
}

double EvalFormula(std::string_view text, const FormulaHooks& hooks) {
    const FormulaValue v = EvalExpression(text, hooks);
    // A text result must hold a number; its error points at offset 0, the start of the expression.
    if (const auto* t = std::get_if<std::string>(&v)) {
        if (auto x = TextToNumber(*t)) return *x;
        Fail(text, 0, "значение \"" + *t + "\" не является числом");
    }
    return FormulaToNumber(v);
}

double FormulaToNumber(const FormulaValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    const auto& t = std::get<std::string>(value);
    if (auto x = TextToNumber(t)) return *x;
    // Thrown as a plain Error without a position, because no expression is known here.
    throw Error("Текст \"" + t + "\" не является числом");
}

bool FormulaToBool(const FormulaValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return FormulaToNumber(value) != 0;
}

std::string FormulaToText(const FormulaValue& value) {
    if (const auto* t = std::get_if<std::string>(&value)) return *t;
    // Booleans print as "True" and "False"; doubles go through to_chars in the shortest form that
    // reads back to the same value.
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
    return std::string(buf, res.ptr);
}

}  // namespace dvk
