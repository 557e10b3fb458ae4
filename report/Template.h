#pragma once
#include "report/DisplayFormat.h"
#include "report/Expression.h"
#include "report/Page.h"

#include <QHash>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// A report template: page setup, bands in print order with their memos, lines and
// rectangles (millimetres from the band's top-left corner). The file format is described in
// report/README.md.
namespace report {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A part of a memo's text: literal text, or an expression whose value is formatted.
struct TextPart {
    QString literal;
    Expression expression;  // empty for literal text
};

struct Memo {
    QString name;
    QRectF rectMm;
    QString text;  // as written in the template
    std::vector<TextPart> parts;
    FontSpec font;
    QColor color = Qt::black;
    QColor fill;  // invalid: transparent
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    bool stretch = false;  // grows with its wrapped text, and its band with it
    bool frameLeft = false, frameTop = false, frameRight = false, frameBottom = false;
    double frameWidthMm = 0.26;
    DisplayFormat format;
};

struct MemoRef {
    int index;  // into Template::memos
};
using BandObject = std::variant<MemoRef, Line, Rect>;

enum class BandKind {
    Title, PageFooter, Header, GroupHeader, Master, DetailHeader, Detail, DetailFooter,
    GroupFooter, Footer
};

struct Band {
    BandKind kind = BandKind::Title;
    QString name;
    int sourceLine = 0;
    double heightMm = 0;
    int binding = -1;        // Master, Detail: index into Template::bindings; -1: one row, no data
    Expression filter;       // Master, Detail: records that print
    Expression condition;    // GroupHeader: a new group starts where its value changes
    QString handler;         // OnBeforePrint handler, registered with the report by name
    bool printIfEmpty = false;  // Footer: prints also when its list printed no row
    double frameWidthMm = 0;    // > 0: a rectangle of the band's size is drawn around it
    std::vector<BandObject> objects;
    std::vector<int> summed;  // aggregates that add up when this band prints
    std::vector<int> hosted;  // aggregates shown here, reset after this band prints
};

struct DetailList {
    int header = -1;
    int band = -1;
    int footer = -1;
};

// A list: rows of its master band with heading, groups, details and footer (band indices).
struct List {
    int header = -1;
    std::vector<int> groupHeaders;  // outermost first
    std::vector<int> groupFooters;  // paired with groupHeaders; -1: none
    int master = -1;
    std::vector<DetailList> details;
    int footer = -1;
};

struct Aggregate {
    Expression argument;
    QString bandName;
    int band = -1;  // the band whose prints are summed
    int host = -1;  // the band whose memo shows the sum
};

struct PageSetup {
    double widthMm = 210;
    double heightMm = 297;
    double leftMm = 5, topMm = 5, rightMm = 5, bottomMm = 5;
};

// A column of a binding that expressions read.
struct FieldRef {
    int binding;
    QString column;
};

struct Template {
    QString source;
    PageSetup page;
    bool printIfEmpty = true;  // false: no page when no list prints a row
    std::vector<Band> bands;
    int title = -1;
    int pageFooter = -1;
    std::vector<List> lists;  // in print order
    std::vector<QString> bindings;
    std::vector<Memo> memos;
    std::vector<Aggregate> aggregates;
    std::vector<FieldRef> fields;  // by the index in their expression nodes
    QHash<QString, int> memoIndex;
    QHash<QString, int> bindingIndex;

    // Reads a template file or resource (":/templates/Modelo5/frxReportModelo5.rpt").
    // Throws Error naming the source and line of a fault.
    static std::shared_ptr<const Template> Load(const QString& path);
    static std::shared_ptr<const Template> Parse(const QString& text, const QString& source);

    // The master or detail band whose rows a band belongs to (itself for a data band);
    // -1 for the title and the page footer.
    int DataBandOf(int band) const;
};

}  // namespace report
