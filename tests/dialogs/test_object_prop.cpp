// The object properties dialog: every kind opens with its title and groups, an edited field
// becomes one undoable command that changes only that property, Ok without an edit pushes
// nothing, and refused entries keep the dialog open with their message.

#include "dialogs/layout_font.h"
#include "dialogs/layout_length.h"
#include "dialogs/CharacterWidget.h"
#include "dialogs/layout_pad_via.h"
#include "dialogs/win_object_prop.h"
#include "dialogs/win_unicode_input.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/myProject.h"
#include "model/units.h"
#include "tests/support/modal_answer.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>
#include <memory>

namespace {

// Runs the real modal dialog through win_object_prop::edit_object on a small document, then checks
// the object and the undo stack. Control passes through run(), which queues a callback and opens
// the dialog; the callback edits fields and presses Ok or rejects. Edits are written as
// "field=value" texts so that the tables can hold them, and dump() turns the object's properties
// into one text to compare before and after an edit, an undo and a redo. The dialog works in thou
// with 100 units each, so a typed 12.5 is stored as 1250.
const QString macro_text = QStringLiteral("Change Object Properties");

// Every property the dialog can change, as one comparable text.
QString yes_no(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Shows the properties as object_properties::of reports them, which need not equal what
// fixture::make assigns: the tables expect an empty text and position 0 for a wire, and h=8 for a
// pin although make sets 12.
QString dump(const myObject *o) {
    const object_properties p = object_properties::of(o);
    // Each arg() fills the lowest-numbered marker still open, so the calls must keep the order of
    // the numbers. A new property needs a marker, its arg() in the matching place and an entry in
    // each expected row. A zero textposition is written as the digit 0 instead of a null
    // character.
    return QStringLiteral("pen=%1 fill=%2 text=%3 pos=%4 h=%5 b=%6 i=%7 n=%8 shape=%9 "
                          "w=%10 ht=%11 drill=%12 layer=%13-%14 mirror=%15")
        .arg(p.penwidth)
        .arg(yes_no(p.fillpolygon))
        .arg(p.text)
        .arg(p.textposition ? QString(QLatin1Char(p.textposition)) : QStringLiteral("0"))
        .arg(p.text_height)
        .arg(yes_no(p.bold))
        .arg(yes_no(p.italic))
        .arg(p.number)
        .arg(p.shape)
        .arg(p.width)
        .arg(p.height)
        .arg(p.drill)
        .arg(p.layer)
        .arg(p.layerto)
        .arg(yes_no(p.textmirror));
}

// A document with one object of the kind, as files give it, plus a second pin or pad numbered
// 1 (a duplicate that the first pin or pad shares).
struct fixture {
    // Owns the document. The tests declare their undo stack after the fixture, so the stack and
    // its commands are destroyed first, while the document still exists.
    std::unique_ptr<myDocument> doc;
    myObject *object = nullptr;

    fixture(int kind, bool board) : doc(std::make_unique<myDocument>(board ? doc_pcb : doc_sch)) {
        object = make(kind, QPoint(10000, 10000));
        // The extra pins or pads give the number checks something to meet: one shares number 1
        // with the object, so an unchanged duplicate must pass, and one has number 2, which the
        // refusal rows try to take. A part pin gets ordinary pins beside it.
        if (kind == obj_pin || kind == obj_partpin || kind == obj_pad) {
            myObject *other = make(kind == obj_pad ? obj_pad : obj_pin, QPoint(30000, 10000));
            other->number = 1;
            myObject *third = make(kind == obj_pad ? obj_pad : obj_pin, QPoint(50000, 10000));
            third->number = 2;
        }
    }

    // Gives all kinds the same known field values, then adjusts those that differ for a kind, so
    // that an edit reaching the wrong property shows up in the dump.
    myObject *make(int kind, QPoint at) {
        myObject *o = doc->new_object(quint8(kind));
        o->point1 = at;
        o->layer = o->layerto = doc->board() ? 7 : 0;
        o->text_height = 12;
        o->penwidth = doc->board() ? 1000 : 1000;
        o->width = o->height = 6000;
        o->drill = 3000;
        o->number = 1;
        o->textposition = 'L';
        o->text = kind == obj_groundplane ? QStringLiteral("GND") : QStringLiteral("A1");
        // A pad or via spans layers 7 to 8, the Through form; the "pad to top copper" row narrows
        // this to 7-7.
        if (kind == obj_pad || kind == obj_via) {
            o->layer = 7;
            o->layerto = 8;
        }
        // In a ground plane, width holds the grid that grid_combo edits, in the same units as a
        // length: 2500 is 25 thou.
        if (kind == obj_groundplane)
            o->width = 2500;
        if (kind == obj_polyline || kind == obj_polygon || kind == obj_groundplane)
            o->points = {at, at + QPoint(5000, 0), at + QPoint(5000, 5000)};
        // attach() below receives nothing but the object, so the nodes must be set before it is
        // called. A wire needs an end node too, with point2 at the same place.
        if (o->has_node()) {
            node_data *n = doc->new_node();
            n->point = at;
            o->node1 = n;
            if (kind == obj_wire) {
                node_data *end = doc->new_node();
                end->point = at + QPoint(10000, 0);
                o->node2 = end;
                o->point2 = end->point;
            }
        }
        doc->add_object(o);
        if (o->has_node())
            myDocument::attach(o);
        return o;
    }
};

// kinds compares the list in order, so for a dialog with two groups the order in which
// findChildren gives them matters as well as the titles.
QStringList group_titles(const QDialog *dialog) {
    QStringList titles;
    for (const QGroupBox *g : dialog->findChildren<QGroupBox *>())
        titles << g->title();
    return titles;
}

void type_into(QLineEdit *edit, const QString &text) {
    // QVERIFY leaves only this helper: the failure is recorded and the caller goes on. It catches
    // an accessor that returns null because the dialog has no such field for the kind.
    QVERIFY(edit);
    edit->selectAll();
    // Clears the field even when the new text is empty, as edits like "length=" and "number="
    // need.
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        // The char form of keyClick covers ASCII only; a letter such as the omega in the board
        // text row is sent as a key event that carries its text.
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void choose(QComboBox *combo, int index) {
    QVERIFY(combo);
    // Moving the index does not emit activated, which QComboBox sends for a user's choice, so it
    // is emitted by hand.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Applies one edit ("field=value") to the open dialog with real key and mouse events.
void edit_field(win_object_prop *dialog, const QString &edit) {
    const QString field = edit.section(QLatin1Char('='), 0, 0);
    // Takes everything after the first "=" unchanged, so "text=  DATA " keeps its blanks; "check"
    // and "bold" have no value and give an empty text here.
    const QString value = edit.section(QLatin1Char('='), 1);
    // Lengths are typed in thou, combos take an index, and orientation takes the letter of its
    // button. "check" and "bold" toggle the state they find, so their result depends on the
    // fixture. An unknown field records a failure, but QFAIL leaves only this helper.
    if (field == QLatin1String("length"))
        type_into(dialog->length_entry()->line_edit(), value);
    else if (field == QLatin1String("pen name"))
        choose(dialog->length_entry()->pen_combo(), value.toInt());
    else if (field == QLatin1String("text"))
        type_into(dialog->text_edit(), value);
    else if (field == QLatin1String("number"))
        type_into(dialog->number_edit(), value);
    else if (field == QLatin1String("shape"))
        choose(dialog->shape_combo(), value.toInt());
    else if (field == QLatin1String("grid"))
        choose(dialog->grid_combo(), value.toInt());
    else if (field == QLatin1String("check"))
        // On the box itself: a check box wider than its text ignores clicks beside it.
        QTest::mouseClick(dialog->check_box(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, dialog->check_box()->height() / 2));
    else if (field == QLatin1String("orientation"))
        QTest::mouseClick(dialog->orientation_button(value.at(0).toLatin1()), Qt::LeftButton);
    else if (field == QLatin1String("bold"))
        QTest::mouseClick(dialog->font_row()->bold_button(), Qt::LeftButton);
    else if (field == QLatin1String("pad width"))
        type_into(dialog->pad_via_editor()->width_entry()->line_edit(), value);
    else if (field == QLatin1String("pad shape"))
        choose(dialog->pad_via_editor()->shape_combo(), value.toInt());
    else if (field == QLatin1String("pad type"))
        choose(dialog->pad_via_editor()->type_combo(), value.toInt());
    else
        QFAIL(qPrintable(QStringLiteral("unknown field ") + field));
}

QPushButton *button(QDialog *dialog, const QString &text) {
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        // The match is exact, so the label has to be spelled as on the button; without a match the
        // result is null.
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Runs edit_object; `drive` acts on the dialog once it is shown. Returns whether it pushed.
bool run(fixture &f, QUndoStack &stack, int file_type,
         std::function<void(win_object_prop *)> drive) {
    // Has to be queued first, because edit_object returns only after its dialog is closed. For the
    // same reason drive must leave the dialog closed, by an accepted Ok or by reject().
    korvel_test::on_next_modal<win_object_prop>(drive);
    return win_object_prop::edit_object(nullptr, f.object, f.doc.get(), file_type, unit_thou,
                                        &stack, macro_text);
}

} // namespace

class test_object_prop : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    // Shares the table, so a row added to kinds_data is also tested without its edits; the title,
    // groups, edits and expected columns are not fetched there.
    void ok_without_edit_data() { kinds_data(); }
    void ok_without_edit();
    void refusals_data();
    void refusals();
    void odd_ground_plane_grid_is_kept();
    void insert_character();
};

// The expected text is the whole dump, not just the edited property, so a side effect on another
// property fails the row.
void test_object_prop::kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("board");
    QTest::addColumn<int>("file_type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("expected"); // the dump after the edit

    const int prj = file_project;
    // The object before any edit: see fixture::make.
    QTest::newRow("wire") << int(obj_wire) << true << prj << "Wire Properties"
                          << QStringList{"Track"} << QStringList{"length=12.5"}
                          << "pen=1250 fill=false text= pos=0 h=12 b=false i=false n=1 "
                             "shape=0 w=6000 ht=6000 drill=3000 layer=7-7 mirror=false";
    QTest::newRow("polyline on a board")
        << int(obj_polyline) << true << prj << "Polyline Properties" << QStringList{"Polyline"}
        << QStringList{"length=8"}
        << "pen=800 fill=false text= pos=0 h=12 b=false i=false n=1 shape=0 w=6000 ht=6000 "
           "drill=3000 layer=7-7 mirror=false";
    // On a sheet the entry offers pen names, and index 2 is stored as 2200. On a board, as in the
    // row above, the width is typed: 8 thou becomes 800.
    QTest::newRow("polyline on a sheet: pen names")
        << int(obj_polyline) << false << prj << "Polyline Properties" << QStringList{"Polyline"}
        << QStringList{"pen name=2"}
        << "pen=2200 fill=false text= pos=0 h=12 b=false i=false n=1 shape=0 w=6000 ht=6000 "
           "drill=3000 layer=0-0 mirror=false";
    // One check box serves several kinds: it fills a circle, polygon or power port, but mirrors a
    // text on a board.
    QTest::newRow("ellipse") << int(obj_ellipse) << false << prj << "Circle Properties"
                             << QStringList{"Circle"} << QStringList{"check"}
                             << "pen=1000 fill=true text= pos=0 h=12 b=false i=false n=1 "
                                "shape=0 w=6000 ht=6000 drill=3000 layer=0-0 mirror=false";
    QTest::newRow("rectangle") << int(obj_rectangle) << true << prj << "Rectangle Properties"
                               << QStringList{"Rect"} << QStringList{"length=20"}
                               << "pen=2000 fill=false text= pos=0 h=12 b=false i=false n=1 "
                                  "shape=0 w=6000 ht=6000 drill=3000 layer=7-7 mirror=false";
    QTest::newRow("polygon") << int(obj_polygon) << true << prj << "Polygon Properties"
                             << QStringList{"Polygon"} << QStringList{"check"}
                             << "pen=1000 fill=true text= pos=0 h=12 b=false i=false n=1 "
                                "shape=0 w=6000 ht=6000 drill=3000 layer=7-7 mirror=false";
    // Three properties change in one visit to the dialog: the text, bold and the mirroring set by
    // the check box.
    QTest::newRow("text on a board")
        << int(obj_text) << true << prj << "Text Properties"
        << QStringList{"Font Properties", "Text"} << QStringList{"text=R\u03a9", "bold", "check"}
        << QString::fromUtf8("pen=1000 fill=false text=R\u03a9 pos=L h=12 b=true i=false n=1 "
                             "shape=0 w=6000 ht=6000 drill=3000 layer=7-7 mirror=true");
    QTest::newRow("pin") << int(obj_pin) << false << int(file_symbol) << "Pin Properties"
                         << QStringList{"General", "Orientation"}
                         << QStringList{"number=7", "text=CLK", "shape=2", "orientation=T"}
                         << "pen=1000 fill=false text=CLK pos=T h=8 b=false i=false n=7 "
                            "shape=2 w=6000 ht=6000 drill=3000 layer=0-0 mirror=false";
    QTest::newRow("part pin") << int(obj_partpin) << false << int(file_symbol) << "Pin Properties"
                              << QStringList{"General", "Orientation"} << QStringList{"text=VCC"}
                              << "pen=1000 fill=false text=VCC pos=L h=8 b=false i=false n=1 "
                                 "shape=0 w=6000 ht=6000 drill=3000 layer=0-0 mirror=false";
    // 40 thou gives w=4000 while the height stays 6000: the two sides of a pad are independent,
    // unlike those of a via.
    QTest::newRow("pad") << int(obj_pad) << true << int(file_footprint) << "Pad Properties"
                         << QStringList{"General", "Shape and drill options"}
                         << QStringList{"number=9", "pad width=40", "pad shape=1"}
                         << "pen=1000 fill=false text=A1 pos=L h=12 b=false i=false n=9 "
                            "shape=1 w=4000 ht=6000 drill=3000 layer=7-8 mirror=false";
    // A surface pad keeps its drill whatever the disabled drill field shows.
    QTest::newRow("pad to top copper")
        << int(obj_pad) << true << prj << "Pad Properties"
        << QStringList{"General", "Shape and drill options"} << QStringList{"pad type=1"}
        << "pen=1000 fill=false text=A1 pos=L h=12 b=false i=false n=1 shape=0 w=6000 "
           "ht=6000 drill=3000 layer=7-7 mirror=false";
    // A via has one diameter, so 30 thou sets both w and ht to 3000.
    QTest::newRow("via") << int(obj_via) << true << prj << "Via Properties"
                         << QStringList{"Shape and drill options"} << QStringList{"pad width=30"}
                         << "pen=1000 fill=false text=A1 pos=L h=12 b=false i=false n=1 "
                            "shape=0 w=3000 ht=3000 drill=3000 layer=7-8 mirror=false";
    // The blanks around DATA are cut off before the name is stored.
    QTest::newRow("port") << int(obj_port) << false << prj << "Module Port Properties"
                          << QStringList{"General", "Orientation"}
                          << QStringList{"text=  DATA ", "shape=3", "orientation=B"}
                          << "pen=1000 fill=false text=DATA pos=B h=8 b=false i=false n=1 "
                             "shape=3 w=6000 ht=6000 drill=3000 layer=0-0 mirror=false";
    QTest::newRow("power") << int(obj_power) << false << prj << "Power Port Properties"
                           << QStringList{"General"} << QStringList{"shape=4", "check"}
                           << "pen=1000 fill=true text=A1 pos=L h=8 b=false i=false n=1 "
                              "shape=4 w=6000 ht=6000 drill=3000 layer=0-0 mirror=false";
    // The length is the pen width, 15 thou or 1500 units; grid index 2 puts 5000 into width, and
    // shape index 2 is stored as it is.
    QTest::newRow("ground plane")
        << int(obj_groundplane) << true << prj << "Ground Properties" << QStringList{"Ground Plane"}
        << QStringList{"text=VSS", "length=15", "grid=2", "shape=2"}
        << "pen=1500 fill=false text=VSS pos=L h=12 b=false i=false n=1 shape=2 w=5000 "
           "ht=6000 drill=3000 layer=7-7 mirror=false";
}

void test_object_prop::kinds() {
    QFETCH(int, kind);
    QFETCH(bool, board);
    QFETCH(int, file_type);
    QFETCH(QString, title);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, edits);
    QFETCH(QString, expected);

    fixture f(kind, board);
    const QString before = dump(f.object);
    QUndoStack stack;
    // Filled by the callback and compared after run(), because a failing QCOMPARE inside the
    // lambda would leave only the lambda, not the test.
    QString shown_title;
    QStringList shown_groups;
    const bool pushed = run(f, stack, file_type, [&](win_object_prop *dialog) {
        shown_title = dialog->windowTitle();
        shown_groups = group_titles(dialog);
        for (const QString &edit : edits)
            edit_field(dialog, edit);
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
    });
    QCOMPARE(shown_title, title);
    QCOMPARE(shown_groups, groups);
    QVERIFY(pushed);
    // However many fields the row edits, four for the pin, they must arrive as one undo step.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.text(0), macro_text);
    QCOMPARE(dump(f.object), expected);
    // The object is changed in place: the same pointer must still be in the document, or the dumps
    // would describe an object that is no longer part of it.
    QVERIFY(f.doc->contains_object(f.object));
    // Undo must give back the complete earlier dump and redo the edited one, untouched properties
    // included.
    stack.undo();
    QCOMPARE(dump(f.object), before);
    stack.redo();
    QCOMPARE(dump(f.object), expected);
}

void test_object_prop::ok_without_edit() {
    QFETCH(int, kind);
    QFETCH(bool, board);
    QFETCH(int, file_type);

    // The pins and pads of the fixture share number 1 with another: the own number passes.
    fixture f(kind, board);
    const QString before = dump(f.object);
    QUndoStack stack;
    bool closed = false;
    const bool pushed = run(f, stack, file_type, [&](win_object_prop *dialog) {
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
        // An accepted Ok has closed the dialog by the time the click returns. If it has not,
        // reject() lets run() come back, and the test fails on the closed flag instead of waiting.
        closed = !dialog->isVisible();
        if (!closed)
            dialog->reject();
    });
    QVERIFY(closed);
    QVERIFY(!pushed);
    QCOMPARE(stack.count(), 0);
    QCOMPARE(dump(f.object), before);
}

void test_object_prop::refusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("board");
    QTest::addColumn<int>("file_type");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");

    // 10001 thou is 1000100 units.
    QTest::newRow("pen width above the maximum")
        << int(obj_wire) << true << int(file_project) << QStringList{"length=10001"}
        << "Pen width parameter is not valid.";
    QTest::newRow("empty pen width")
        << int(obj_rectangle) << true << int(file_project) << QStringList{"length="}
        << "Pen width parameter is not valid.";
    // The spacing is typed into the same length entry as a pen width, and the message uses that
    // name for it too.
    QTest::newRow("ground-plane spacing")
        << int(obj_groundplane) << true << int(file_project) << QStringList{"length=99999"}
        << "Pen width parameter is not valid.";
    QTest::newRow("empty text") << int(obj_text) << false << int(file_project)
                                << QStringList{"text="} << "Text can't be empty";
    // A name is judged without its surrounding blanks, so three spaces count as empty.
    QTest::newRow("port name of blanks") << int(obj_port) << false << int(file_project)
                                         << QStringList{"text=   "} << "Text can't be empty";
    QTest::newRow("power name of blanks") << int(obj_power) << false << int(file_project)
                                          << QStringList{"text= "} << "Text can't be empty";
    QTest::newRow("empty pin number") << int(obj_pin) << false << int(file_symbol)
                                      << QStringList{"number="} << "Number can't be empty";
    // Number 2 belongs to the third pin of the fixture. The first pin's own number 1 is a
    // duplicate too, but it passes when left alone.
    QTest::newRow("pin number of another pin")
        << int(obj_pin) << false << int(file_symbol) << QStringList{"number=2"}
        << "Duplicated Number. Change it.";
    QTest::newRow("pad number of another pad")
        << int(obj_pad) << true << int(file_footprint) << QStringList{"number=2"}
        << "Duplicated Number. Change it.";
    QTest::newRow("pad width out of range")
        << int(obj_pad) << true << int(file_footprint) << QStringList{"pad width=1001"}
        << "Pad width parameter is not valid.";
    // The same editor field as a pad's width, but the message calls it Via Diameter. This row
    // tests the lower end: 0 is refused.
    QTest::newRow("via diameter out of range")
        << int(obj_via) << true << int(file_project) << QStringList{"pad width=0"}
        << "Via Diameter parameter is not valid.";
}

void test_object_prop::refusals() {
    QFETCH(int, kind);
    QFETCH(bool, board);
    QFETCH(int, file_type);
    QFETCH(QStringList, edits);
    QFETCH(QString, message);

    fixture f(kind, board);
    const QString before = dump(f.object);
    QUndoStack stack;
    QString warning, warning_title;
    bool stayed_open = false;
    const bool pushed = run(f, stack, file_type, [&](win_object_prop *dialog) {
        for (const QString &edit : edits)
            edit_field(dialog, edit);
        // Queued before the click on Ok, because that click opens the box and returns only once
        // the box is closed.
        korvel_test::on_next_modal<QMessageBox>(
            [&](QMessageBox *box) {
                warning = box->text();
                warning_title = box->windowTitle();
                box->accept();
            },
            dialog);
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
        // Read after the box has gone, so it tells whether the refusal left the dialog itself
        // open. The reject() that follows ends run() without a command.
        stayed_open = dialog->isVisible();
        dialog->reject();
    });
    // If no box appeared, the text is still empty and the comparison fails here.
    QCOMPARE(warning, message);
    QCOMPARE(warning_title, QStringLiteral("Warning"));
    QVERIFY(stayed_open);
    QVERIFY(!pushed);
    QCOMPARE(stack.count(), 0);
    QCOMPARE(dump(f.object), before);
}

void test_object_prop::odd_ground_plane_grid_is_kept() {
    // A grid from a file that the combo does not offer shows as it is; Ok keeps it, and
    // choosing an offered grid replaces it.
    fixture f(obj_groundplane, true);
    // Width is the grid here: 2000 units at 100 to the thou make the "20 thou" that the combo must
    // show.
    f.object->width = 2000;
    QUndoStack stack;
    QString shown;
    QVERIFY(!run(f, stack, file_project, [&](win_object_prop *dialog) {
        shown = dialog->grid_combo()->currentText();
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
    }));
    QCOMPARE(shown, QStringLiteral("20 thou"));
    QCOMPARE(f.object->width, 2000);
    QVERIFY(run(f, stack, file_project, [&](win_object_prop *dialog) {
        edit_field(dialog, QStringLiteral("grid=0"));
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
    }));
    QCOMPARE(f.object->width, 1000);
    // The first run pushed nothing, so a single undo takes back the choice of grid 0, stored as
    // 1000, and returns to 2000 even though the combo does not offer that grid.
    stack.undo();
    QCOMPARE(f.object->width, 2000);
}

void test_object_prop::insert_character() {
    fixture f(obj_text, false);
    QUndoStack stack;
    QString title, electronic, others;
    QColor base_while_open;
    bool focus_on_target = false;
    QSize hint;
    // Belongs to the dialog, so it is used only inside the callbacks, while the dialog exists. The
    // palette is copied to compare the field's colour once the character window has closed.
    QLineEdit *target = nullptr;
    QPalette before;
    QVERIFY(run(f, stack, file_project, [&](win_object_prop *dialog) {
        target = dialog->text_edit();
        before = target->palette();
        target->setCursorPosition(1); // between "A" and "1"
        // The character window is modal as well, so its callback is queued before the button that
        // opens it is clicked; that click returns once Escape has closed the window.
        korvel_test::on_next_modal<win_unicode_input>(
            [&](win_unicode_input *input) {
                title = input->windowTitle();
                // The character window is in front, so the field's colour is read from the
                // Inactive group. The field is yellow only while the window is open; the Active
                // colour is compared with the saved palette afterwards.
                base_while_open = target->palette().color(QPalette::Inactive, QPalette::Base);
                // The text field must keep the focus within the dialog although a button was
                // clicked to get here.
                focus_on_target = dialog->focusWidget() == target;
                CharacterWidget *grid = input->grid();
                electronic = grid->characters();
                // Second cell: the micro sign.
                QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier,
                                   QPoint(CharacterWidget::cell * 3 / 2, 10));
                QTest::mouseClick(input->others_button(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(8, input->others_button()->height() / 2));
                // The others button swaps the set for one of four characters, so x = cell * 5 + 3
                // in the next double click falls in the sixth cell, which is empty.
                others = grid->characters();
                hint = grid->sizeHint();
                // An empty cell inserts nothing.
                QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier,
                                   QPoint(CharacterWidget::cell * 5 + 3, 10));
                // Escape closes the window without taking back the character that the double click
                // has already inserted.
                QTest::keyClick(input, Qt::Key_Escape);
            },
            dialog);
        QTest::mouseClick(dialog->unicode_button(), Qt::LeftButton);
        QCOMPARE(target->palette().color(QPalette::Active, QPalette::Base),
                 before.color(QPalette::Active, QPalette::Base));
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
    }));
    QCOMPARE(title, QStringLiteral("Insert Character"));
    QCOMPARE(base_while_open, QColor(255, 255, 0));
    QVERIFY(focus_on_target);
    QCOMPARE(electronic, QString::fromUtf8("\u03a9\u03bc"));
    QCOMPARE(others, QString::fromUtf8("\u00a9\u00ae\u00b2\u00b3"));
    QCOMPARE(hint, QSize(240, 24));
    // The character went in at cursor position 1, between A and 1. The double click on the empty
    // cell and the Escape key added nothing.
    QCOMPARE(f.object->text, QString::fromUtf8("A\u03bc1"));
}

KORVEL_GUI_TEST_MAIN(test_object_prop)
#include "test_object_prop.moc"
