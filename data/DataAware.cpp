/*
 * Ties widgets to fields of a cached query's row in both directions. A user's change runs through
 * Edited() and Store() into SetField(), and the resulting notification comes back through
 * DataSource::RowChanged() to the other links. `storing` marks the link that is writing so it is
 * left out, and `showing` mutes signals raised by the program's own updates. Text that does not
 * convert stays in its control, marked `modified`, until a loss of focus or UpdateRecord() calls
 * Commit(). The derived links supply the conversions and the signal to listen to.
 */
#include "data/DataAware.h"

#include "platform/Error.h"
#include "platform/ErrorHandler.h"
#include "platform/LocaleFormat.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTimer>
#include <optional>

// One control bound to one field. `shown` is the row's value that the control shows;
// `modified` says that the control holds a change the row has not taken yet.
class FieldLink : public QObject {
public:
    // The control is the parent, so the link is destroyed together with its widget.
    FieldLink(QWidget* control, DataSource& source, const QString& field)
        : QObject(control), control(control), source(&source), field(field)
    {
        control->installEventFilter(this);
    }

    QVariant RowValue() const
    {
        const CachedQuery& row = source->DataSet();
        return row.HasField(field) ? row.FieldValue(field) : QVariant();
    }

    // While the row is being edited, a control keeps its own text as long as its field is
    // unchanged; outside an edit every control shows the row.
    void RowChanged(bool editing)
    {
        const QVariant value = RowValue();
        // Example: the field holds 5 and the user has typed only "-". When another control changes
        // the row, this value is still 5 and equals `shown`, so the "-" stays.
        if (editing && value == shown)
            return;
        Show(value);
    }

    void Show(const QVariant& value)
    {
        showing = true;
        Display(value);
        showing = false;
        shown = value;
        modified = false;
    }

    // The user changed the control.
    void Edited()
    {
        // `source` becomes null when the data source is destroyed before the widget.
        if (showing || !source)
            return;
        RunGuarded([this] {
            // Must come before Edit(), which notifies all links. On an empty table Edit() creates
            // a row whose defaults may differ from `shown`, and this control would then lose what
            // was just typed.
            Storing guard(*source, this);
            source->DataSet().Edit();
            modified = true;
            std::optional<QVariant> value;
            try {
                value = Value();
            } catch (const Error&) {
                return;  // taken in when the focus leaves, or by UpdateRecord
            }
            Store(*value);
        });
    }

    void Commit()
    {
        // Cancels a report still queued by the focus change, so the same error is not raised
        // twice.
        reportPending = false;
        if (!modified || !source)
            return;
        QVariant value;
        try {
            value = Value();
        } catch (const Error&) {
            // The text stays in the control and `modified` stays set, so the user can correct it
            // and a later Commit() tries again.
            control->setFocus();
            throw;
        }
        Storing guard(*source, this);
        Store(value);
    }

protected:
    // The control shows `value`; Value() is the control's content as a value of the field,
    // or throws the conversion error.
    virtual void Display(const QVariant& value) = 0;
    virtual QVariant Value() const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Switching windows or opening a popup such as the context menu does not count as leaving
        // the field.
        if (watched == control && event->type() == QEvent::FocusOut && modified
            && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Reported after the focus change has ended, unless UpdateRecord reports it first.
            reportPending = true;
            // A zero timer fires once the current event is finished, when moving the focus back no
            // longer interferes with the change under way. With `this` as context it is dropped if
            // the link is destroyed first.
            QTimer::singleShot(0, this, [this] {
                if (reportPending)
                    RunGuarded([this] { Commit(); });
            });
        }
        return false;
    }

    QWidget* control;
    bool showing = false;

private:
    // Clears the mark even when storing throws. It resets to null and not to an earlier link, so
    // two guards must not be nested on one source.
    struct Storing {
        Storing(DataSource& source, FieldLink* link) : source(source) { source.storing = link; }
        ~Storing() { source.storing = nullptr; }
        DataSource& source;
    };

    void Store(const QVariant& value)
    {
        // If this throws, `modified` stays set and the change is not forgotten.
        source->DataSet().SetField(field, value);
        shown = value;
        modified = false;
    }

    QPointer<DataSource> source;
    QString field;
    QVariant shown;
    bool modified = false;
    bool reportPending = false;
};

namespace {

class EditLink : public FieldLink {
public:
    EditLink(QLineEdit* edit, DataSource& source, const QString& field)
        : FieldLink(edit, source, field), edit(edit)
    {
        // textEdited is emitted for user input only, so setText() in Display() does not come back
        // here.
        connect(edit, &QLineEdit::textEdited, this, [this] { Edited(); });
    }

protected:
    void Display(const QVariant& value) override
    {
        // Setting identical text would still move the cursor to the end while the user types.
        const QString text = Query::ValueToString(value);
        if (edit->text() != text)
            edit->setText(text);
    }
    QVariant Value() const override { return edit->text(); }

    QLineEdit* edit;
};

class IntegerLink : public EditLink {
public:
    IntegerLink(QLineEdit* edit, DataSource& source, const QString& field) : EditLink(edit, source, field)
    {
        // Limits the characters but not their order: "1-2" can be typed, and StrToInt() has to
        // reject it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[-+0-9]*"), edit));
    }

protected:
    QVariant Value() const override
    {
        // An empty field is stored as a null integer instead of failing the conversion.
        if (edit->text().isEmpty())
            return QVariant(QMetaType::fromType<int>());
        return StrToInt(edit->text());
    }
};

class MemoLink : public FieldLink {
public:
    MemoLink(QPlainTextEdit* memo, DataSource& source, const QString& field, int maxLength)
        : FieldLink(memo, source, field), memo(memo), maxLength(maxLength)
    {
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            // Unlike textEdited, textChanged also fires for changes made by the program, so those
            // have to be filtered out here.
            if (showing)
                return;
            Truncate();
            Edited();
        });
    }

protected:
    void Display(const QVariant& value) override
    {
        const QString text = Query::ValueToString(value);
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    }
    QVariant Value() const override { return memo->toPlainText(); }

private:
    void Truncate()
    {
        const QString text = memo->toPlainText();
        if (text.size() <= maxLength)
            return;
        // With a limit of 10, pasting a twelfth character leaves the first 10. Replacing the text
        // raises textChanged again, which `showing` mutes, and resets the cursor, which is then
        // moved to the end.
        showing = true;
        memo->setPlainText(text.left(maxLength));
        memo->moveCursor(QTextCursor::End);
        showing = false;
    }

    QPlainTextEdit* memo;
    int maxLength;
};

class CheckBoxLink : public FieldLink {
public:
    CheckBoxLink(QCheckBox* box, DataSource& source, const QString& field)
        : FieldLink(box, source, field), box(box)
    {
        // clicked is not emitted by setChecked(), so Display() causes no edit.
        connect(box, &QCheckBox::clicked, this, [this] { Edited(); });
    }

protected:
    void Display(const QVariant& value) override { box->setChecked(value.toBool()); }
    QVariant Value() const override { return box->isChecked(); }

private:
    QCheckBox* box;
};

}  // namespace

DataSource::DataSource(CachedQuery& query) : dataSet(query)
{
    // The handler stays in the query's list after this object is gone; the QPointer then turns it
    // into a no-op.
    dataSet.OnChange.push_back([self = QPointer<DataSource>(this)] {
        if (self)
            self->RowChanged();
    });
}

DataSource::~DataSource() = default;

void DataSource::BindEdit(QLineEdit* edit, const QString& field, int maxLength)
{
    edit->setMaxLength(maxLength);
    Add(new EditLink(edit, *this, field));
}

void DataSource::BindIntegerEdit(QLineEdit* edit, const QString& field)
{
    Add(new IntegerLink(edit, *this, field));
}

void DataSource::BindMemo(QPlainTextEdit* memo, const QString& field, int maxLength)
{
    Add(new MemoLink(memo, *this, field, maxLength));
}

void DataSource::BindCheckBox(QCheckBox* box, const QString& field) { Add(new CheckBoxLink(box, *this, field)); }

void DataSource::Add(FieldLink* link)
{
    // Entries of destroyed widgets are removed whenever a new control is bound.
    std::erase_if(links, [](const QPointer<FieldLink>& known) { return known.isNull(); });
    links.emplace_back(link);
    link->Show(link->RowValue());
}

void DataSource::RowChanged()
{
    // Once an edit is posted, applied or cancelled the state is Browse, and the links reload from
    // the row even where text was left unconverted.
    const CachedQuery::State state = dataSet.GetState();
    const bool editing = state == CachedQuery::State::Edit || state == CachedQuery::State::Insert;
    for (const QPointer<FieldLink>& link : links)
        if (link && link != storing)
            link->RowChanged(editing);
}

void DataSource::UpdateRecord()
{
    // Works on a copy because Commit() runs change handlers and moves the focus, which could alter
    // `links` during the loop. The first failing control ends the loop with its exception.
    const std::vector<QPointer<FieldLink>> current = links;
    for (const QPointer<FieldLink>& link : current)
        if (link)
            link->Commit();
}

void DataSource::ApplyUpdates()
{
    // A conversion error leaves here, before anything is written to the database.
    UpdateRecord();
    dataSet.ApplyUpdates();
}
