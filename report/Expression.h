#pragma once
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// Expressions of templates: memo texts' [bracketed] parts, band filters and group conditions.
//
//   field        binding.column              (a column of a data-set binding's current record)
//   name         datainicial, TOTALGERAL     (value callback, then report variables)
//   engine       Date, Time, Page#, Line#
//   aggregate    SUM(expression, BandName)   (BandName may be left out in a footer)
//   literals     12, 1.5, 'text' ('' is a quote)
//   operators    + - * / ( )  and the comparisons = <> < > <= >=
//
// A null value counts as 0 or empty text; '+' with a text operand joins texts; a division by
// zero throws Error.
namespace report {

class Expression {
public:
    enum class Kind {
        Number, String, Field, Name, Date, Time, Page, Line, Sum, Negate,
        Add, Subtract, Multiply, Divide, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual
    };
    struct Node {
        explicit Node(Kind kind) : kind(kind) {}
        Kind kind;
        int left = -1;   // operands, the aggregate's index, or the field's
        int right = -1;
        double number = 0;
        int binding = -1;  // Field: index of the binding in the template
        QString text;      // String literal, Field column, Name, Sum band name
    };

    // What a parsed expression needs of its template: the index of a binding by name, a place
    // for the aggregates it holds (their argument and band name), and one for each field it
    // reads (the same for the same binding and column), so that fields are looked up once.
    struct Names {
        std::function<int(const QString& binding)> bindingIndex;
        std::function<int(const Expression& argument, const QString& band)> addAggregate;
        std::function<int(int binding, const QString& column)> fieldIndex;
    };

    // Parses a whole expression; throws Error describing the fault.
    static Expression Parse(const QString& text, const Names& names);

    bool IsEmpty() const { return nodes.empty(); }
    const Node& Root() const { return nodes[root]; }
    const Node& At(int index) const { return nodes[index]; }

private:
    friend class ExpressionParser;
    std::vector<Node> nodes;
    int root = -1;
};

// Values an expression reads while it is evaluated.
class Scope {
public:
    virtual ~Scope() = default;
    virtual QVariant Field(const Expression::Node& field) = 0;  // binding, column (text), index (left)
    virtual QVariant Name(const QString& name) = 0;
    virtual QVariant EngineValue(Expression::Kind kind) = 0;  // Date, Time, Page, Line
    virtual double Aggregate(int index) = 0;
};

QVariant Evaluate(const Expression& expression, Scope& scope);
// The value of one node of the expression (Expression::At).
QVariant Evaluate(const Expression& expression, int node, Scope& scope);

// Whether a value holds a number: an integer or a floating-point value.
bool IsNumber(const QVariant& value);
// The same for a value of the type QVariant::typeId() gives.
bool IsNumberType(int type);

// Numeric value of an operand: null is 0, a boolean 1 or 0, a text must read as a number.
// Throws Error.
double ToNumber(const QVariant& value);

}  // namespace report
