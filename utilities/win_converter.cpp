/*
 * Converts one length into the units of the converter table and shows the results in two groups of
 * read-only labels. Typing in the value field or picking a unit leads to recompute, which parses
 * the text, passes the number through microns in convert and writes each quotient into its label.
 * The table index ties it all together: the combo box position, the slots of the result array and
 * the label array use the same numbering.
 */
#include "utilities/win_converter.h"

#include "model/units.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The table's factors are short decimals held as floats; read back at seven significant digits
// they are those decimals again, so that 1 inch is 25400 microns and not 25399.9996.
double exact_microns(int converter_unit) {
    return QString::number(double(converter_unit_microns(converter_unit)), 'g', 7).toDouble();
}

// Rows of the two groups, by converter table index.
constexpr int metric_rows[] = {0, 1, 4, 5, 6};
// Together the two lists name the indices 0 to 8 once each. recompute writes through a label
// pointer for each table index, so an index left out of both lists would leave a null pointer
// there.
constexpr int imperial_rows[] = {2, 3, 7, 8};

} // namespace

win_converter::win_converter(int display_unit, QWidget *parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(tr("Length Unit Converter"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);

    value_entry = new QLineEdit(QStringLiteral("1"), this);
    value_entry->setObjectName(QStringLiteral("value"));
    value_entry->setAlignment(Qt::AlignRight);
    value_entry->setValidator(
        new QRegularExpressionValidator(QRegularExpression(converter_pattern()), this));
    unit_choice = new QComboBox(this);
    unit_choice->setObjectName(QStringLiteral("unit"));
    for (int i = 0; i < converter_unit_count; ++i)
        unit_choice->addItem(converter_unit_name(i));
    // findText gives -1 when the display unit's name is not in the converter table; the first unit
    // is then chosen.
    unit_choice->setCurrentIndex(std::max(0, unit_choice->findText(unit_name(display_unit))));
    grid->addWidget(value_entry, 0, 0);
    grid->addWidget(unit_choice, 0, 1);

    // Builds one titled group and files each value label under its table index, not its row, so
    // the order on screen can differ from the table.
    auto add_group = [&](const QString &title, const int *rows, int count, int grid_row) {
        auto *group = new QGroupBox(title, this);
        auto *layout = new QGridLayout(group);
        for (int r = 0; r < count; ++r) {
            const int unit = rows[r];
            auto *value = new QLabel(group);
            value->setObjectName(QStringLiteral("result_") + converter_unit_name(unit));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(120);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            layout->addWidget(value, r, 0);
            layout->addWidget(new QLabel(converter_unit_name(unit), group), r, 1);
            results[size_t(unit)] = value;
        }
        grid->addWidget(group, grid_row, 0, 1, 2);
    };
    // The counts 5 and 4 must match the lengths of the row lists, since the lambda gets bare
    // pointers.
    add_group(tr("Metric System"), metric_rows, 5, 2);
    add_group(tr("Imperial System"), imperial_rows, 4, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 5, 0, 1, 2);

    // textEdited and activated report user actions only. Code that sets the text or the index
    // itself gets no new results through these connections.
    connect(value_entry, &QLineEdit::textEdited, this, &win_converter::T_edited);
    connect(unit_choice, QOverload<int>::of(&QComboBox::activated), this, &win_converter::U_change);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // No signal has fired yet, so the starting value 1 is converted here.
    recompute();
}

std::array<double, 9> win_converter::convert(double value, int converter_unit) {
    std::array<double, 9> out{};
    // For example, 2 inches make 50800 microns, and a unit of 1000 microns then gets 50.8.
    const double microns = value * exact_microns(converter_unit);
    for (int i = 0; i < converter_unit_count; ++i)
        out[size_t(i)] = microns / exact_microns(i);
    return out;
}

QString win_converter::result_text(int converter_unit) const {
    return results.at(size_t(converter_unit))->text();
}

void win_converter::T_edited(const QString &) {
    recompute();
}

void win_converter::U_change(int) {
    recompute();
}

void win_converter::recompute() {
    // A bare "1" counts as a whole number and "2,5" as 2.5; anything else as 0.
    bool ok = false;
    double value = text_to_real(value_entry->text(), &ok);
    if (!ok)
        value = 0;
    // The combo box was filled in table order, so its index is the converter unit.
    const std::array<double, 9> out = convert(value, unit_choice->currentIndex());
    for (int i = 0; i < converter_unit_count; ++i)
        results[size_t(i)]->setText(QString::number(out[size_t(i)], 'g', 6));
}
