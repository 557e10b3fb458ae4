#pragma once
#include "report/PreparedReport.h"
#include "report/Report.h"
#include "report/Template.h"

#include <QStringList>

#include <variant>

// Small helpers for the engine's tests: templates from text, what pages print, the errors
// of a report.
namespace engine_testing {

inline std::shared_ptr<const report::Template> Parse(const QString& text)
{
    return report::Template::Parse(text, "test.rpt");
}

// The texts of a page in the order they were laid out.
inline QStringList Texts(const report::Page& page)
{
    QStringList texts;
    for (const report::Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<report::TextRun>(&primitive))
            texts << run->text;
    return texts;
}

inline QStringList Texts(const report::PreparedReport& prepared)
{
    QStringList texts;
    for (const report::Page& page : prepared.pages)
        texts << Texts(page);
    return texts;
}

inline const report::TextRun* FindRun(const report::Page& page, const QString& text)
{
    for (const report::Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<report::TextRun>(&primitive); run && run->text == text)
            return run;
    return nullptr;
}

// Takes the report's error hook: the errors of each failed preparation, in turn.
class ReportErrors {
public:
    explicit ReportErrors(report::Report& report)
    {
        report.OnError = [this](const QString& errors) { messages << errors; };
    }
    ReportErrors(const ReportErrors&) = delete;
    ReportErrors& operator=(const ReportErrors&) = delete;

    QStringList messages;
};

}  // namespace engine_testing
