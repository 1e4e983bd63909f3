/*
 * Draws three small electronic designs in code, from schematic to board, and offers them as a list
 * of file name, checking rules and maker function. Each maker takes the same path through an
 * example_builder: parts and wires on the sheets, then the board and netlist, then placement,
 * copper, a ground plane, an info page and finish(). A failed netlist update ends a maker with a
 * null project, while an error standing at the end goes back together with the project. The LED
 * board has its tracks drawn by hand; the other two are routed automatically and rebuilt from
 * scratch with another seed after a failed try.
 */
#include "app/examplegen/examples.h"

#include "app/examplegen/example_builder.h"
#include "model/layers.h"

namespace {

// Lengths in internal units (100000 per inch).
constexpr int mil = 100;
// Converts millimetres to internal units, rounding to the nearest. The cast to int cuts towards
// zero, so the half is added with the sign of the input: 0.3 mm is 1181.1 units and gives 1181,
// and -0.3 gives -1181.
int mm(double millimetres) {
    return int(millimetres * 100000.0 / 25.4 + (millimetres < 0 ? -0.5 : 0.5));
}
constexpr int g = 10000; // the sheet grid, 0.1 inch

// The five strings are positional. Title and number vary by sheet, and both sheets of the
// microcontroller board pass the same number, EX-003.
const QStringList labels(const QString &title, const QString &number) {
    return {QStringLiteral("Korvel examples"), title, number, QStringLiteral("A"),
            QStringLiteral("18 December 2026")};
}

// An info page: a title, paragraphs and the rules the board is checked with.
QString info_html(const QString &title, const QStringList &paragraphs, const QStringList &rules) {
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
        "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'Arial'; font-size:12pt; font-weight:400; "
        "font-style:normal;\">\n");
    const QString p = QStringLiteral("<p style=\" margin-top:0px; margin-bottom:6px;\">");
    // Title and paragraphs go in without escaping. That lets the callers write entities such as
    // &#937; and &quot;, but it also means that a bare < or & in their text is read as markup.
    html += p + QStringLiteral("<span style=\" font-weight:600;\">") + title +
            QStringLiteral("</span></p>\n");
    for (const QString &text : paragraphs)
        html += p + text + QStringLiteral("</p>\n");
    html += p + QStringLiteral("The board is clean under these rules (Insulation Check with the "
                               "same clearances and limits, or from a shell):</p>\n");
    // The command shown comes from the same list that bundled_examples() hands out for the design,
    // so a changed rule changes both together.
    html += p + QStringLiteral("<span style=\" font-family:'Courier New';\">") + rules_line(rules) +
            QStringLiteral("</span></p>\n");
    html += QStringLiteral("</body></html>");
    return html;
}

// ---------------------------------------------------------------------------------------------
// LED indicator

const QStringList led_rules = {QStringLiteral("--rules"),
                               QStringLiteral("all"),
                               QStringLiteral("--clearance-line"),
                               QStringLiteral("0.3mm"),
                               QStringLiteral("--clearance-line-via"),
                               QStringLiteral("0.3mm"),
                               QStringLiteral("--clearance-via"),
                               QStringLiteral("0.3mm")};

// Builds the one design whose tracks are laid by hand, from pad positions read back off the board.
// There is no seed and no second try: one pass either ends without error or reports what went
// wrong.
std::unique_ptr<myProject> make_led(const QString &data_folder, QString *error) {
    example_builder b(data_folder);
    myDocument *sheet =
        b.add_sheet(QStringLiteral("Schematic 1"),
                    labels(QStringLiteral("LED indicator"), QStringLiteral("EX-001")));
    const auto S = [](const char *s) { return QString::fromUtf8(s); };
    // Sheet coordinates run from the page centre; the drawing sits left of the title block.
    const auto P = [](int x, int y) { return QPoint((x - 45) * g, (y - 30) * g); };
    // P() moves the origin to the page centre before scaling: P(25, 30) is (25 - 45, 30 - 30) grid
    // steps, which gives (-200000, 0).
    myComponent *j1 =
        b.place(sheet, S("Connector/Conn_1x02.ssf"), S("J1"), S("PWR"), S("2.54 mm"), P(25, 30));
    // With about 2 V across a red LED, 330 ohms leaves (5 - 2) / 330, or some 9 mA. The info page
    // quotes this current, so a new value here needs a new text there.
    myComponent *r1 =
        b.place(sheet, S("Passive/Resistor.ssf"), S("R1"), S("330"), S("0805"), P(42, 25));
    myComponent *d1 =
        b.place(sheet, S("Semiconductor/LED.ssf"), S("D1"), S("red"), S("5 mm"), P(48, 25));
    myComponent *c1 =
        b.place(sheet, S("Passive/Capacitor.ssf"), S("C1"), S("100n"), S("0805"), P(32, 33));
    // VCC rail along the top, GND rail along the bottom.
    b.wire(sheet, {b.pin(j1, 1)->point, P(20, 30), P(20, 25), P(30, 25), b.pin(r1, 1)->point});
    // Pin 2 of the LED symbol is the anode: it takes the current from R1, and pin 1 goes on to
    // ground. The other two designs wire their LEDs the same way.
    b.wire(sheet, {b.pin(r1, 2)->point, b.pin(d1, 2)->point});
    // Ends on P(30, 25), which the supply wire above lists as a point of its own. The VCC symbol
    // sits on the same point, so moving it means changing all three.
    b.wire(sheet, {b.pin(c1, 1)->point, P(30, 33), P(30, 25)});
    // P(28, 40) and P(36, 40) lie on the straight run from x 19 to x 52. They are listed because
    // the GND symbol and the branch from C1 meet the rail there.
    b.wire(sheet, {b.pin(j1, 2)->point, P(19, 31), P(19, 40), P(28, 40), P(36, 40), P(52, 40),
                   P(52, 25), b.pin(d1, 1)->point});
    b.wire(sheet, {b.pin(c1, 2)->point, P(36, 33), P(36, 40)});
    b.power(sheet, P(30, 25), S("VCC"), false);
    b.power(sheet, P(28, 40), S("GND"), true);
    b.text(sheet, P(19, 15), S("LED indicator, 5 V input"), layer_normal, 10);

    // In internal units this is 150000 by 100000, or 1.5 by 1 inch. The plane outline and the text
    // positions below are plain numbers chosen for this size and don't follow a change here.
    b.add_board(150 * mil * 10, 100 * mil * 10);
    // A failure here returns no project at all, so the caller has only the message to report and
    // nothing to write.
    if (!b.update_netlist()) {
        *error = b.error;
        return nullptr;
    }
    // Placement comes before the pad() calls below, since the tracks start from where the pads lie
    // once the parts are put down. The names must match those given to place() on the sheet.
    b.put(S("J1"), QPoint(12000, 50000));
    b.put(S("R1"), QPoint(55000, 35000));
    b.put(S("D1"), QPoint(100000, 35000));
    b.put(S("C1"), QPoint(55000, 65000));
    const int top = layer_copper_top, bottom = layer_copper_bottom;
    const int power = mm(0.6), signal = mm(0.4);
    const QPoint j1_1 = b.pad(S("J1"), 1), r1_1 = b.pad(S("R1"), 1), c1_1 = b.pad(S("C1"), 1);
    // Leaves J1 level, slopes between x 25000 and 35000 to the height of R1, and enters the pad
    // level again. Taking y from the pads keeps both ends on them if a part is moved in y.
    b.track(top, power, {j1_1, QPoint(25000, j1_1.y()), QPoint(35000, r1_1.y()), r1_1});
    // Branches off at the first bend of the track above, so both must keep the x of 25000. The
    // last bend covers 5000 in x and 5000 in y, a 45 degree corner into the height of C1.
    b.track(
        top, power,
        {QPoint(25000, j1_1.y()), QPoint(25000, c1_1.y() - 5000), QPoint(30000, c1_1.y()), c1_1});
    // Round the cathode to the anode on the far side.
    const QPoint r1_2 = b.pad(S("R1"), 2), d1_2 = b.pad(S("D1"), 2);
    // Passes the cathode pad at a distance of 10000 units (2.54 mm) in y and turns back only at
    // the x of the anode, so that the track doesn't cross the ground pad on its way.
    b.track(top, signal,
            {r1_2, QPoint(70000, r1_2.y()), QPoint(80000, d1_2.y() - 10000),
             QPoint(d1_2.x(), d1_2.y() - 10000), d1_2});
    const QPoint c1_2 = b.pad(S("C1"), 2);
    // C1 is a surface-mount part on the top side, so its ground pad needs this short track and the
    // via to reach the plane on the bottom. J1 pin 2 and D1 pin 1 get no track: as through-hole
    // pins they are left to the plane.
    b.track(top, power, {c1_2, QPoint(70000, c1_2.y())});
    b.via(QPoint(70000, c1_2.y()), mm(1.0), mm(0.5));
    // The outline keeps 2000 units (about 0.5 mm) from each board edge: x runs from 2000 to 148000
    // on a width of 150000.
    b.ground_plane(
        bottom, S("GND"),
        {QPoint(2000, 2000), QPoint(148000, 2000), QPoint(148000, 98000), QPoint(2000, 98000)},
        1500, 1000);
    b.text(b.project->board(), QPoint(80000, 86000), S("KORVEL LED"), layer_silk_top, 8);
    // The final true mirrors the text, which is needed on the bottom side for it to read the right
    // way round from below.
    b.text(b.project->board(), QPoint(140000, 94000), S("rev A"), layer_silk_bottom, 8, true);

    b.add_info_page(info_html(
        S("LED indicator"),
        {S("A 5 V supply on J1 lights the LED D1 through R1 (330 &#937;, about 9 mA); C1 "
           "decouples the supply."),
         S("The smallest whole project: one sheet with library parts, wires and power symbols; "
           "a board of 1.5 &quot; x 1 &quot; with surface-mount and through-hole footprints, "
           "tracks on the top side, a via and a ground plane filled on the bottom side; and "
           "this page.")},
        led_rules));
    // Comes before b.error is copied out, so that an error set during finish() reaches the caller
    // as well.
    b.finish();
    *error = b.error;
    // The project is a member of the local builder, not a local itself, so it must be moved out
    // explicitly. The error has to be copied first, as the builder is gone after this line.
    return std::move(b.project);
}

// ---------------------------------------------------------------------------------------------
// 555 astable blinker

const QStringList blinker_rules = {QStringLiteral("--rules"),
                                   QStringLiteral("all"),
                                   QStringLiteral("--clearance-line"),
                                   QStringLiteral("0.3mm"),
                                   QStringLiteral("--clearance-line-via"),
                                   QStringLiteral("0.3mm"),
                                   QStringLiteral("--clearance-via"),
                                   QStringLiteral("0.3mm"),
                                   QStringLiteral("--track-width"),
                                   QStringLiteral("0.3mm")};

// Makes one complete try at the 555 board. The seed is used only for the order in which nets are
// routed, so sheet, placement and plane outline are the same in every try.
std::unique_ptr<myProject> make_blinker_routed(const QString &data_folder, unsigned seed,
                                               QString *error) {
    example_builder b(data_folder);
    myDocument *sheet =
        b.add_sheet(QStringLiteral("Schematic 1"),
                    labels(QStringLiteral("555 blinker"), QStringLiteral("EX-002")));
    const auto S = [](const char *s) { return QString::fromUtf8(s); };
    // There is no offset here, unlike in make_led(): P(0, 0) is the page centre, where U1 sits,
    // and parts to the left of it or above it have negative coordinates.
    const auto P = [](int x, int y) { return QPoint(x * g, y * g); };
    myComponent *u1 =
        b.place(sheet, S("IC/Timer_555.ssf"), S("U1"), S("NE555"), S("DIP-8"), P(0, 0));
    // The last argument turns the symbol in quarter turns. For these two-pin parts 1 stands it
    // upright with pin 2 on top, 3 upright with pin 1 on top, and 2 swaps left and right. The
    // wires below rely on this: R1 pin 2 goes up to VCC, and C1 pin 1 faces R2.
    myComponent *r1 =
        b.place(sheet, S("Passive/Resistor.ssf"), S("R1"), S("1k"), S("Axial 10.16"), P(12, -7), 1);
    // R2 and C1 set the pace: C1 charges for 0.693 x 69k x 10u, about 0.48 s, and discharges for
    // 0.693 x 68k x 10u, about 0.47 s. Because R1 is small beside R2, the two LEDs are lit for
    // nearly equal times.
    myComponent *r2 =
        b.place(sheet, S("Passive/Resistor.ssf"), S("R2"), S("68k"), S("Axial 10.16"), P(12, 3), 1);
    myComponent *c1 = b.place(sheet, S("Passive/Capacitor_Polarised.ssf"), S("C1"), S("10u"),
                              S("Radial 2.5"), P(12, 13), 3);
    myComponent *c2 = b.place(sheet, S("Passive/Capacitor.ssf"), S("C2"), S("10n"), S("Radial 2.5"),
                              P(-14, 2), 1);
    myComponent *c3 = b.place(sheet, S("Passive/Capacitor_Polarised.ssf"), S("C3"), S("100u"),
                              S("Radial 2.5"), P(-26, -4), 3);
    myComponent *j1 =
        b.place(sheet, S("Connector/Conn_1x02.ssf"), S("J1"), S("9V"), S("2.54 mm"), P(-34, -8));
    myComponent *r3 =
        b.place(sheet, S("Passive/Resistor.ssf"), S("R3"), S("680"), S("Axial 10.16"), P(24, -2));
    myComponent *d1 =
        b.place(sheet, S("Semiconductor/LED.ssf"), S("D1"), S("red"), S("5 mm"), P(30, -2));
    myComponent *r4 =
        b.place(sheet, S("Passive/Resistor.ssf"), S("R4"), S("680"), S("Axial 10.16"), P(30, 4));
    myComponent *d2 =
        b.place(sheet, S("Semiconductor/LED.ssf"), S("D2"), S("green"), S("5 mm"), P(24, 4), 2);
    myComponent *tp1 = b.place(sheet, S("Electromechanical/Test_Point.ssf"), S("TP1"), S("OUT"),
                               S("THT 1.0"), P(16, -2));
    // Gives the sheet position of a pin for use in the wire lists. A null from pin() becomes the
    // point (0, 0), so no wire below needs a test of its own.
    const auto at = [&](myComponent *c, int n) {
        node_data *node = b.pin(c, n);
        return node ? node->point : QPoint();
    };
    // Supply: J1 pin 1 is +9 V, pin 2 ground; C3 across it.
    b.wire(sheet, {at(j1, 1), P(-38, -8), P(-38, -12), P(-26, -12), at(c3, 1)});
    b.power(sheet, P(-26, -12), S("VCC"), false);
    b.wire(sheet, {at(j1, 2), P(-40, -7), P(-40, 4), P(-32, 4), P(-26, 4), at(c3, 2)});
    b.power(sheet, P(-32, 4), S("GND"), true);
    // The timer.
    b.wire(sheet, {at(u1, 8), P(0, -8)});
    b.power(sheet, P(0, -8), S("VCC"), false);
    b.wire(sheet, {at(u1, 1), P(0, 7)});
    b.power(sheet, P(0, 7), S("GND"), true);
    // Reset held high.
    b.wire(sheet, {at(u1, 4), P(-7, 1)});
    b.power(sheet, P(-7, 1), S("VCC"), false, 'T');
    // Timing: VCC - R1 - DIS - R2 - THR/TRIG - C1 - GND.
    b.wire(sheet, {at(r1, 2), P(12, -10)});
    b.power(sheet, P(12, -10), S("VCC"), false);
    // P(12, -1) is the node between R1, R2 and the discharge pin 7. It is a listed point of this
    // wire so that the next one, down to R2, can start from it.
    b.wire(sheet, {at(r1, 1), P(12, -1), at(u1, 7)});
    b.wire(sheet, {P(12, -1), at(r2, 2)});
    b.wire(sheet, {at(r2, 1), P(12, 10), at(c1, 1)});
    b.wire(sheet, {at(c1, 2), P(12, 16)});
    b.power(sheet, P(12, 16), S("GND"), true);
    // Takes the trigger pin 2 round the left of U1 to the top of C1 at P(12, 10). It stops at
    // P(-11, -1) on the way so that the threshold pin 6 can join: an astable needs both pins on
    // the capacitor.
    b.wire(sheet, {at(u1, 2), P(-11, -2), P(-11, -1), P(-11, 10), P(12, 10)});
    b.wire(sheet, {at(u1, 6), P(-11, -1)});
    // Control voltage.
    b.wire(sheet, {at(u1, 5), at(c2, 2)});
    b.wire(sheet, {at(c2, 1), P(-14, 5)});
    b.power(sheet, P(-14, 5), S("GND"), true);
    // Output: D1 lights while it is high, D2 while it is low.
    b.wire(sheet, {at(u1, 3), at(tp1, 1), P(19, -2), at(r3, 1)});
    b.wire(sheet, {at(r3, 2), at(d1, 2)});
    b.wire(sheet, {at(d1, 1), P(34, -2), P(34, -1)});
    b.power(sheet, P(34, -1), S("GND"), true);
    // D2 sits between the output and VCC through R4, the other way round from D1. Current flows
    // through it only while the output is low.
    b.wire(sheet, {P(19, -2), P(19, 4), at(d2, 1)});
    b.wire(sheet, {at(d2, 2), at(r4, 1)});
    b.wire(sheet, {at(r4, 2), P(34, 4), P(34, 3)});
    b.power(sheet, P(34, 3), S("VCC"), false);
    b.text(sheet, P(-40, -20), S("555 astable blinker, 5 to 12 V, about 1 Hz"), layer_normal, 10);

    // These come to 200000 by 160000 units, which is 80 by 64 steps of the placement grid below.
    // Positions such as 60 * u, 52 * u can be checked against that.
    const int width = mm(50.8), height = mm(40.64);
    b.add_board(width, height);
    if (!b.update_netlist()) {
        *error = b.error;
        return nullptr;
    }
    const int u = 2500; // placement grid, 25 thou
    // Parts are addressed by the names they got on the sheet. The placement is fixed for all
    // seeds, so a move here can change which seed is the first to succeed.
    b.put(S("J1"), QPoint(6 * u, 10 * u));
    b.put(S("C3"), QPoint(16 * u, 10 * u));
    b.put(S("U1"), QPoint(36 * u, 30 * u));
    b.put(S("R1"), QPoint(60 * u, 12 * u));
    b.put(S("R2"), QPoint(60 * u, 22 * u));
    b.put(S("C1"), QPoint(60 * u, 36 * u));
    b.put(S("C2"), QPoint(60 * u, 52 * u));
    b.put(S("TP1"), QPoint(18 * u, 30 * u));
    b.put(S("R3"), QPoint(20 * u, 44 * u));
    b.put(S("D1"), QPoint(10 * u, 56 * u));
    b.put(S("R4"), QPoint(40 * u, 46 * u));
    b.put(S("D2"), QPoint(30 * u, 56 * u));
    example_builder::route_style style;
    // Width and clearance equal the 0.3 mm limits in blinker_rules, with no margin. A track
    // between two pins takes 0.3 + 0.3 + 0.3 = 0.9 mm, which on the 2.54 mm pitch of a DIP leaves
    // 1.64 mm for the pad.
    style.width = mm(0.3);
    style.clearance = mm(0.3);
    style.edge_gap = mm(0.5);
    style.hole_gap = mm(0.5);
    // With one layer there is nowhere for a track to change sides, so no via size is set. A net
    // that is blocked can be helped only by another routing order.
    style.layers = {layer_copper_bottom};
    style.order_seed = seed;
    // Thin enough for one track between two pins of U1.
    b.route(style, {});
    // The plane outline lies 0.6 mm (2362 units) inside the board, a little further in than the
    // 0.5 mm edge gap given to the tracks.
    const int inset = mm(0.6);
    b.ground_plane(layer_copper_bottom, S("GND"),
                   {QPoint(inset, inset), QPoint(width - inset, inset),
                    QPoint(width - inset, height - inset), QPoint(inset, height - inset)},
                   mm(0.5), mm(0.3));
    b.text(b.project->board(), QPoint(46 * u, 61 * u), S("555 BLINKER"), layer_silk_top, 8);
    b.text(b.project->board(), QPoint(78 * u, 4 * u), S("KORVEL"), layer_copper_bottom, 8, true);
    b.add_info_page(info_html(
        S("555 astable blinker"),
        {S("An NE555 runs as an astable oscillator: C1 charges through R1 and R2 and discharges "
           "through R2, about 1 Hz with the values shown. The output lights D1 while it is high "
           "and D2 while it is low; TP1 gives a probe the output."),
         S("What it shows: a single-sided board (all copper on the bottom, through-hole parts "
           "only), tracks routed on the bottom around the pads, a ground plane filled on the "
           "same side, and copper text on the bottom, mirrored so that it reads from below.")},
        blinker_rules));
    // The steps after route() run whether or not it succeeded. The try is judged only by the error
    // copied out after this call, which make_blinker() tests.
    b.finish();
    *error = b.error;
    return std::move(b.project);
}

// The first order of nets that routes, of a fixed sequence of tries.
std::unique_ptr<myProject> make_blinker(const QString &data_folder, QString *error) {
    // Holds the latest try. Each new result replaces and frees the one before, and if all 200
    // seeds fail, the last design is returned with its error still set, so the caller can write it
    // out for inspection.
    std::unique_ptr<myProject> p;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        error->clear();
        p = make_blinker_routed(data_folder, seed, error);
        if (error->isEmpty())
            break;
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// Microcontroller board

const QStringList mcu_rules = {QStringLiteral("--rules"),
                               QStringLiteral("all"),
                               QStringLiteral("--clearance-line"),
                               QStringLiteral("0.2mm"),
                               QStringLiteral("--clearance-line-via"),
                               QStringLiteral("0.2mm"),
                               QStringLiteral("--clearance-via"),
                               QStringLiteral("0.2mm"),
                               QStringLiteral("--track-width"),
                               QStringLiteral("0.25mm"),
                               QStringLiteral("--via-drill"),
                               QStringLiteral("0.3mm")};

// The pins of U1, a 20-pin microcontroller in SOIC: what each one carries.
const char *const mcu_pins[20] = {"RST",  "XIN",  "XOUT", "VCC",   "GND",   "LED0", "LED1",
                                  "LED2", "LED3", "LED4", "LED5",  "LED6",  "LED7", "SDA",
                                  "SCL",  "GND",  "TX",   "SWCLK", "SWDIO", "VCC"};

// Makes one complete try at the two-sheet board. Most connections are made by name: stub() gives a
// pin a net name, and pins with the same name belong together, also across the two sheets. A
// misspelt name therefore leaves a pin off its net instead of failing to compile.
std::unique_ptr<myProject> make_mcu_routed(const QString &data_folder, unsigned seed,
                                           QString *error) {
    example_builder b(data_folder);
    const auto S = [](const char *s) { return QString::fromUtf8(s); };
    const auto P = [](int x, int y) { return QPoint(x * g, y * g); };
    const auto at = [&](myComponent *c, int n) {
        node_data *node = b.pin(c, n);
        return node ? node->point : QPoint();
    };

    // Sheet 1: supply, microcontroller, crystal, reset and programming header.
    myDocument *s1 =
        b.add_sheet(S("MCU"), labels(S("Microcontroller board: MCU and supply"), S("EX-003")));
    myComponent *j1 =
        b.place(s1, S("Connector/Conn_1x02.ssf"), S("J1"), S("5-12V"), S("2.54 mm"), P(-42, -20));
    b.stub(s1, j1, 1, S("VIN"));
    b.stub(s1, j1, 2, S("GND"));
    // Shares the names VIN and GND with J1 and the capacitors, which is what connects them; no
    // wire is drawn between these parts.
    myComponent *u2 = b.place(s1, S("IC/Regulator_1117.ssf"), S("U2"), S("AMS1117-3.3"),
                              S("SOT-223"), P(-26, -20));
    b.stub(s1, u2, 1, S("GND"));
    b.stub(s1, u2, 2, S("VCC"));
    b.stub(s1, u2, 3, S("VIN"));
    // The tab is the output too.
    b.wire(s1, {at(u2, 4), at(u2, 4) + P(2, 0), at(u2, 2) + P(2, 0)});
    struct two_pin {
        const char *symbol, *ident, *value, *device;
        int x, y;
        const char *top, *bottom;
    };
    // The capacitors differ only in this data. They are all placed with one quarter turn, which
    // puts pin 2 on top, hence the top name goes to pin 2 and the bottom name to pin 1.
    const two_pin vertical[] = {
        {"Passive/Capacitor.ssf", "C1", "10u", "1206", -44, -8, "VIN", "GND"},
        {"Passive/Capacitor.ssf", "C2", "10u", "1206", -36, -8, "VCC", "GND"},
        {"Passive/Capacitor.ssf", "C3", "100n", "0805", -44, 12, "VCC", "GND"},
        {"Passive/Capacitor.ssf", "C4", "100n", "0805", -38, 12, "VCC", "GND"},
        {"Passive/Capacitor.ssf", "C5", "1u", "0805", -32, 12, "VCC", "GND"},
    };
    for (const two_pin &t : vertical) {
        myComponent *c =
            b.place(s1, S(t.symbol), S(t.ident), S(t.value), S(t.device), P(t.x, t.y), 1);
        b.stub(s1, c, 2, S(t.top));
        b.stub(s1, c, 1, S(t.bottom));
    }
    // Power indicator.
    myComponent *r1 =
        b.place(s1, S("Passive/Resistor.ssf"), S("R1"), S("1k"), S("0805"), P(-18, -10), 1);
    // Three quarter turns put the anode, pin 2, on top, facing the lower pin of R1 directly above.
    myComponent *d1 =
        b.place(s1, S("Semiconductor/LED.ssf"), S("D1"), S("green"), S("0805"), P(-18, -4), 3);
    b.stub(s1, r1, 2, S("VCC"));
    b.wire(s1, {at(r1, 1), at(d1, 2)});
    b.stub(s1, d1, 1, S("GND"));
    // Reset: pull-up and capacitor.
    myComponent *r2 =
        b.place(s1, S("Passive/Resistor.ssf"), S("R2"), S("10k"), S("0805"), P(-20, 8), 1);
    myComponent *c8 =
        b.place(s1, S("Passive/Capacitor.ssf"), S("C8"), S("100n"), S("0805"), P(-20, 16), 1);
    b.stub(s1, r2, 2, S("VCC"));
    // P(-20, 12) is the reset node between pull-up and capacitor, and the RST port hangs on it by
    // the next wire. 10k and 100n give a time constant of 1 ms for the rise after power-on.
    b.wire(s1, {at(r2, 1), P(-20, 12), at(c8, 2)});
    b.wire(s1, {P(-20, 12), P(-17, 12)});
    b.port(s1, P(-17, 12), S("RST"), 'R', 0);
    b.stub(s1, c8, 1, S("GND"));
    // The microcontroller with its crystal.
    myComponent *u1 = b.place(s1, S("IC/IC_20pin.ssf"), S("U1"), S("MCU"), S("SOIC-20"), P(14, 0));
    // Pins count from 1 and the table from 0, so pin 20 takes mcu_pins[19], VCC. Pins 2 and 3 are
    // left out because they are wired straight to the crystal below.
    for (int n = 1; n <= 20; ++n)
        if (n != 2 && n != 3)
            b.stub(s1, u1, n, S(mcu_pins[n - 1]), 30000);
    myComponent *y1 =
        b.place(s1, S("Passive/Crystal.ssf"), S("Y1"), S("8MHz"), S("HC-49"), P(0, -2), 1);
    myComponent *c6 =
        b.place(s1, S("Passive/Capacitor.ssf"), S("C6"), S("22p"), S("0805"), P(-5, -2), 1);
    myComponent *c7 =
        b.place(s1, S("Passive/Capacitor.ssf"), S("C7"), S("22p"), S("0805"), P(0, 4), 1);
    // The wires of one crystal terminal meet at P(0, -4) and those of the other at P(0, 0). Each
    // node joins a pin of U1, a pin of Y1 and one 22p capacitor; the two capacitors in series load
    // the crystal with 11 pF plus strays.
    b.wire(s1, {at(u1, 2), P(0, -4)});
    b.wire(s1, {P(0, -4), at(y1, 2)});
    b.wire(s1, {P(0, -4), P(-5, -4), at(c6, 2)});
    b.wire(s1, {at(u1, 3), P(3, -3), P(3, 0), P(0, 0)});
    b.wire(s1, {P(0, 0), at(y1, 1)});
    b.wire(s1, {P(0, 0), at(c7, 2)});
    b.stub(s1, c6, 1, S("GND"));
    b.stub(s1, c7, 1, S("GND"));
    // Programming header.
    myComponent *j2 =
        b.place(s1, S("Connector/Conn_1x05.ssf"), S("J2"), S("SWD"), S("2.54 mm"), P(44, -16));
    // The order is the pinout of the header, pin 1 first. RST joins the reset network and U1 pin 1
    // by its name alone.
    const char *const swd[5] = {"VCC", "SWDIO", "SWCLK", "RST", "GND"};
    for (int n = 1; n <= 5; ++n)
        b.stub(s1, j2, n, S(swd[n - 1]), 30000);
    b.text(s1, P(-46, -30), S("Microcontroller board: 3.3 V supply, MCU, crystal, reset, SWD"),
           layer_normal, 10);

    // Sheet 2: LEDs, expansion header, pull-ups, test points.
    myDocument *s2 =
        b.add_sheet(S("IO"), labels(S("Microcontroller board: LEDs and expansion"), S("EX-003")));
    // Row i uses net LEDi, resistor R(3 + i) and diode D(2 + i), because R1, R2 and D1 are taken
    // on the first sheet. The last row is LED7 with R10 and D9 at y = 17. The placement loop for
    // the board repeats these offsets, so change both together.
    for (int i = 0; i < 8; ++i) {
        const int y = -18 + 5 * i;
        const QString led = QStringLiteral("LED%1").arg(i);
        myComponent *r = b.place(s2, S("Passive/Resistor.ssf"), QStringLiteral("R%1").arg(3 + i),
                                 S("330"), S("0805"), P(-30, y));
        myComponent *d = b.place(s2, S("Semiconductor/LED.ssf"), QStringLiteral("D%1").arg(2 + i),
                                 S("red"), S("0805"), P(-22, y));
        b.stub(s2, r, 1, led);
        b.wire(s2, {at(r, 2), at(d, 2)});
        b.stub(s2, d, 1, S("GND"));
    }
    myComponent *j3 =
        b.place(s2, S("Connector/Conn_1x08.ssf"), S("J3"), S("EXP"), S("2.54 mm"), P(24, -16));
    const char *const expansion[8] = {"VCC", "SDA", "SCL", "TX", "LED0", "LED1", "GND", "GND"};
    for (int n = 1; n <= 8; ++n)
        b.stub(s2, j3, n, S(expansion[n - 1]), 30000);
    // SDA and SCL are open-drain lines, which devices only pull low; these resistors bring them
    // back up to VCC.
    myComponent *r11 =
        b.place(s2, S("Passive/Resistor.ssf"), S("R11"), S("4k7"), S("0805"), P(0, 8), 1);
    myComponent *r12 =
        b.place(s2, S("Passive/Resistor.ssf"), S("R12"), S("4k7"), S("0805"), P(8, 8), 1);
    b.stub(s2, r11, 2, S("VCC"));
    b.stub(s2, r11, 1, S("SDA"));
    b.stub(s2, r12, 2, S("VCC"));
    b.stub(s2, r12, 1, S("SCL"));
    myComponent *c9 =
        b.place(s2, S("Passive/Capacitor.ssf"), S("C9"), S("10u"), S("1206"), P(18, 8), 1);
    b.stub(s2, c9, 2, S("VCC"));
    b.stub(s2, c9, 1, S("GND"));
    // The index gives both name and place: i = 2 is TP3 on TX at x = 30 + 16 = 46.
    const char *const points[3] = {"VCC", "GND", "TX"};
    for (int i = 0; i < 3; ++i) {
        myComponent *tp =
            b.place(s2, S("Electromechanical/Test_Point.ssf"), QStringLiteral("TP%1").arg(i + 1),
                    S(points[i]), S("SMD 1.5"), P(30 + 8 * i, 10));
        b.stub(s2, tp, 1, S(points[i]));
    }
    b.text(s2, P(-46, -30), S("Microcontroller board: LEDs, expansion header, test points"),
           layer_normal, 10);

    // The board: 80 x 60 mm, two layers, ground plane on the bottom.
    const int width = mm(80), height = mm(60);
    b.add_board(width, height);
    if (!b.update_netlist()) {
        *error = b.error;
        return nullptr;
    }
    const int u = 2500;
    b.put(S("J1"), QPoint(6 * u, 14 * u));
    b.put(S("C1"), QPoint(14 * u, 10 * u), 1);
    b.put(S("U2"), QPoint(24 * u, 14 * u));
    b.put(S("C2"), QPoint(36 * u, 10 * u), 1);
    b.put(S("R1"), QPoint(14 * u, 28 * u), 1);
    b.put(S("D1"), QPoint(14 * u, 36 * u), 1);
    b.put(S("U1"), QPoint(62 * u, 46 * u));
    b.put(S("C3"), QPoint(50 * u, 46 * u), 1);
    b.put(S("C4"), QPoint(74 * u, 34 * u), 1);
    b.put(S("C5"), QPoint(82 * u, 34 * u), 1);
    b.put(S("Y1"), QPoint(40 * u, 42 * u), 1);
    b.put(S("C6"), QPoint(30 * u, 36 * u), 1);
    b.put(S("C7"), QPoint(30 * u, 48 * u), 1);
    b.put(S("R2"), QPoint(48 * u, 30 * u), 1);
    b.put(S("C8"), QPoint(56 * u, 30 * u), 1);
    b.put(S("J2"), QPoint(62 * u, 8 * u), 1);
    // Puts each resistor in line with its LED, in columns 10 steps (25000 units, 6.35 mm) apart
    // from x 30 to x 100.
    for (int i = 0; i < 8; ++i) {
        b.put(QStringLiteral("R%1").arg(3 + i), QPoint((30 + 10 * i) * u, 72 * u), 1);
        b.put(QStringLiteral("D%1").arg(2 + i), QPoint((30 + 10 * i) * u, 82 * u), 1);
    }
    b.put(S("J3"), QPoint(118 * u, 46 * u));
    b.put(S("R11"), QPoint(100 * u, 34 * u), 1);
    b.put(S("R12"), QPoint(108 * u, 34 * u), 1);
    b.put(S("C9"), QPoint(100 * u, 58 * u), 1);
    b.put(S("TP1"), QPoint(112 * u, 80 * u));
    b.put(S("TP2"), QPoint(118 * u, 80 * u));
    b.put(S("TP3"), QPoint(112 * u, 88 * u));
    example_builder::route_style style;
    // The clearance is 0.05 mm wider than the 0.2 mm asked by mcu_rules, and the 0.4 mm drill is
    // above the 0.3 mm limit. The track width sits exactly on its limit of 0.25 mm and can't go
    // lower unless the rule does.
    style.width = mm(0.25);
    style.clearance = mm(0.25);
    style.edge_gap = mm(0.5);
    style.hole_gap = mm(0.4);
    style.via_size = mm(0.8);
    style.via_drill = mm(0.4);
    style.layers = {layer_copper_top, layer_copper_bottom};
    style.order_seed = seed;
    // The last list gives the supply nets wider tracks than style.width. Its names must be spelt
    // as in the stubs on the sheets.
    b.route(style, {}, {{S("VCC"), mm(0.4)}, {S("VIN"), mm(0.5)}, {S("GND"), mm(0.4)}});
    const int inset = mm(0.6);
    b.ground_plane(layer_copper_bottom, S("GND"),
                   {QPoint(inset, inset), QPoint(width - inset, inset),
                    QPoint(width - inset, height - inset), QPoint(inset, height - inset)},
                   mm(0.3), mm(0.25));
    b.text(b.project->board(), QPoint(84 * u, 8 * u), S("KORVEL MCU BOARD"), layer_silk_top, 8);
    b.add_info_page(info_html(
        S("Microcontroller board"),
        {S("A 20-pin microcontroller in SOIC with its decoupling, an 8 MHz crystal, a reset "
           "network and an SWD programming header (J2), fed by a 3.3 V regulator (U2) from "
           "5 to 12 V on J1. Eight LEDs show an output port; J3 brings the I2C bus, the UART "
           "transmit line and two LED lines out, with pull-ups R11 and R12."),
         S("What it shows: a design on two sheets (MCU and IO) joined by ports of the same "
           "name (LED0 to LED7, SDA, SCL, TX) and by power symbols; a two-layer board of 80 x "
           "60 mm with about forty parts, surface-mount and through-hole, routed on both sides "
           "with vias, and a ground plane filled on the bottom.")},
        mcu_rules));
    b.finish();
    *error = b.error;
    return std::move(b.project);
}

// Tries seeds 1 to 100 in order, so the same input leads to the same board on every run. If none
// succeeds, the design of the last try goes back with its error.
std::unique_ptr<myProject> make_mcu(const QString &data_folder, QString *error) {
    std::unique_ptr<myProject> p;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        error->clear();
        p = make_mcu_routed(data_folder, seed, error);
        // A null project means that the netlist update failed, before the seed came into play.
        // Another seed would fail in the same way, so the loop stops and leaves the message in
        // place.
        if (error->isEmpty() || !p)
            break;
    }
    return p;
}

} // namespace

// Puts the arguments behind the command with single spaces and no quoting, so an argument with a
// space in it would fall apart in a shell. FILE stays as written, for the reader to replace.
QString rules_line(const QStringList &rules) {
    return QStringLiteral("korvel-cli drc FILE ") + rules.join(QLatin1Char(' '));
}

const std::vector<example_project> &bundled_examples() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rule lists are copied in at that moment; they are filled during start-up, before
    // main() asks for them. The caller makes the designs in this order and stops at the first
    // failure.
    static const std::vector<example_project> list = {
        {QStringLiteral("example.kvl"), led_rules, make_led},
        {QStringLiteral("blinker_555.kvl"), blinker_rules, make_blinker},
        {QStringLiteral("mcu_board.kvl"), mcu_rules, make_mcu},
    };
    return list;
}
