#pragma once
#include "data/CachedQuery.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class FieldLink;

// The data source of a cached query, and the data-aware controls bound through it to
// fields of the query's current row. A control shows the held row, pending changes
// included, and follows it when it changes. A change made in a control starts an edit of
// the row and goes into the row at once; a text that is not yet a value of its field (an
// integer still being typed) goes in when the focus leaves the control, and at the latest
// in UpdateRecord, where it fails with the conversion error.
class DataSource : public QObject {
public:
    explicit DataSource(CachedQuery& dataSet);
    ~DataSource() override;

    CachedQuery& DataSet() const { return dataSet; }

    // A one-line text field of at most `maxLength` characters.
    void BindEdit(QLineEdit* edit, const QString& field, int maxLength);
    // A whole number: only digits and a sign can be typed; an empty field is null.
    void BindIntegerEdit(QLineEdit* edit, const QString& field);
    // A text of several lines, of at most `maxLength` characters.
    void BindMemo(QPlainTextEdit* memo, const QString& field, int maxLength);
    void BindCheckBox(QCheckBox* box, const QString& field);

    // Takes every control's text not yet in the row into it; on a text that is not a value
    // of its field, puts the focus back in that control and throws the conversion error.
    void UpdateRecord();
    // UpdateRecord, then writes the row's pending changes to the database.
    void ApplyUpdates();

private:
    friend class FieldLink;
    void Add(FieldLink* link);
    void RowChanged();

    CachedQuery& dataSet;
    std::vector<QPointer<FieldLink>> links;
    FieldLink* storing = nullptr;
};
