// The symbols of the starter library, each with the devices (packages) it can be placed with.
// Symbols are drawn on the 0.1 inch grid (10000 units); every pin end lies on it. Pin numbers
// follow the usual pin-outs of the packages named in the device list; where packages of one
// kind of part differ (transistors in SOT-23 and TO-92, regulators in TO-220 and SOT-223), the
// part has one symbol per pin-out.
#include "app/libgen/library_builder.h"

#include <cmath>

namespace {

// Negative y is up here: pins and labels meant for the top of a symbol get negative y values.
constexpr int g = 10000; // grid
// semibold is passed as the pen for capacitor plates, transistor bars and most cathode bars; lines
// drawn without a pen argument get the default of 1000.
constexpr int thin = 1000, semibold = 1600;

// Builds the flat "name;file;name;file" text that the devices field takes. For alias "R" and sizes
// 0402 and 0603 the result is "0402;Chip/R_0402.pff;0603;Chip/R_0603.pff".
QString chip_devices(const char *alias, std::initializer_list<const char *> sizes) {
    QStringList items;
    for (const char *size : sizes)
        items << QLatin1String(size)
              << QStringLiteral("Chip/%1_%2.pff").arg(QLatin1String(alias), QLatin1String(size));
    // join() leaves no separator at the end, so a caller that appends more devices must start its
    // text with ";", as resistor() and capacitor() do.
    return items.join(QLatin1Char(';'));
}

// Gives the same alternating list as chip_devices() for packages whose file names follow no common
// pattern. Neither half of a pair may contain a semicolon, because that would shift all the later
// names and files.
QString devices(std::initializer_list<std::pair<const char *, const char *>> list) {
    QStringList items;
    for (const auto &d : list)
        items << QLatin1String(d.first) << QLatin1String(d.second);
    return items.join(QLatin1Char(';'));
}

// A horizontal two-terminal part: pin 1 on the left end, pin 2 on the right, leads drawn from
// the pins to the body's half width.
part_drawing two_terminal(const QString &alias, int body_half, const QString &name1,
                          const QString &name2, bool pin1_right = false) {
    // The pins end at x = -20000 and 20000. The caller draws the body between -body_half and
    // body_half afterwards, and it has to reach both of those points or a gap stays between lead
    // and body.
    part_drawing d(false, alias);
    d.own->pinnumbervisible = false;
    d.own->pinnamevisible = false;
    d.line({QPoint(-2 * g, 0), QPoint(-body_half, 0)});
    d.line({QPoint(body_half, 0), QPoint(2 * g, 0)});
    // The last argument of pin() names the side on which the body lies, seen from the pin end: 'R'
    // for a pin on the left, 'L' for one on the right. Swapping the ends therefore swaps number
    // and name but leaves the letter with the place.
    if (pin1_right) {
        d.pin(QPoint(2 * g, 0), 1, name1, 'L');
        d.pin(QPoint(-2 * g, 0), 2, name2, 'R');
    } else {
        d.pin(QPoint(-2 * g, 0), 1, name1, 'R');
        d.pin(QPoint(2 * g, 0), 2, name2, 'L');
    }
    d.symbol_labels(QPoint(-g, -g), QPoint(-g, g + 2000));
    // part_drawing holds a unique_ptr and cannot be copied, so it is moved or built in place here,
    // and the caller goes on drawing in the same project.
    return d;
}

// Approximates an arc by steps + 1 points, both ends included; steps must be at least 1 because it
// is a divisor. As y grows downwards, 180 to 360 degrees runs from the left over the top to the
// right.
QVector<QPoint> arc(QPoint c, int r, double from_deg, double to_deg, int steps) {
    QVector<QPoint> pts;
    for (int i = 0; i <= steps; ++i) {
        // The product with i is formed in double before the division, so no step is lost to
        // integer division.
        const double a = (from_deg + (to_deg - from_deg) * i / steps) * M_PI / 180;
        // lround rounds to the nearest unit and halves away from zero, so mirrored points stay
        // mirrored; plain truncation would pull points towards the centre.
        pts.append(c +
                   QPoint(int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))));
    }
    return pts;
}

std::unique_ptr<myProject> resistor() {
    part_drawing d = two_terminal(QStringLiteral("R"), g, QStringLiteral("1"), QStringLiteral("2"));
    // The box spans x from -10000 to 10000, the body half width given above, so its sides meet the
    // leads.
    d.box(QPoint(-g, -3500), 2 * g, 7000);
    // The axial packages are appended by hand, hence the leading semicolon in the literal.
    d.own->devices = chip_devices("R", {"0402", "0603", "0805", "1206", "1210", "2512"}) +
                     QStringLiteral(";Axial 7.62;THT/Axial_R_7.62mm.pff;Axial 10.16;"
                                    "THT/Axial_R_10.16mm.pff");
    return d.take();
}

// Pin 1 connects to the left plate, which is straight in both variants. The right side is a curved
// plate for a polarised part and a second straight plate otherwise.
std::unique_ptr<myProject> capacitor(bool polarised) {
    part_drawing d =
        two_terminal(QStringLiteral("C"), 1500, QStringLiteral("1"), QStringLiteral("2"));
    d.line({QPoint(-1500, -6000), QPoint(-1500, 6000)}, semibold);
    if (polarised) {
        // The leftmost point of the curve is at 9000 - 7500 = 1500, exactly where the right lead
        // ends. With 8 steps the fifth point falls on 180 degrees, so the polyline really touches
        // the lead. The curve ends near y = -5990 and 5990, about level with the straight plate.
        d.line(arc(QPoint(9000, 0), 7500, 127, 233, 8), semibold);
        // These two strokes form a plus sign centred on (-5000, -7000), beside the plate of pin 1,
        // so pin 1 has to be the positive pad in the footprints listed below.
        d.line({QPoint(-6000, -7000), QPoint(-4000, -7000)});
        d.line({QPoint(-5000, -8000), QPoint(-5000, -6000)});
        d.own->devices = devices({{"Radial 2.0", "THT/Radial_CP_2.0mm.pff"},
                                  {"Radial 2.5", "THT/Radial_CP_2.5mm.pff"},
                                  {"Radial 5.0", "THT/Radial_CP_5.0mm.pff"},
                                  {"1206", "Chip/C_1206.pff"},
                                  {"1210", "Chip/C_1210.pff"}});
    } else {
        d.line({QPoint(1500, -6000), QPoint(1500, 6000)}, semibold);
        d.own->devices = chip_devices("C", {"0402", "0603", "0805", "1206", "1210", "2512"}) +
                         QStringLiteral(";Radial 2.5;THT/Radial_CP_2.5mm.pff;Radial 5.0;"
                                        "THT/Radial_CP_5.0mm.pff");
    }
    return d.take();
}

// Both variants share the "L" chip footprints, but the bead has the alias FB and a shorter list of
// sizes.
std::unique_ptr<myProject> inductor(bool bead) {
    part_drawing d = two_terminal(bead ? QStringLiteral("FB") : QStringLiteral("L"), g,
                                  QStringLiteral("1"), QStringLiteral("2"));
    if (bead) {
        d.polygon(
            {QPoint(-6000, 3000), QPoint(-2000, -4000), QPoint(6000, -4000), QPoint(2000, 3000)},
            true);
        // The leads stop at the body half width, so this line carries the wire through the slanted
        // bead.
        d.line({QPoint(-g, 0), QPoint(g, 0)});
        d.own->devices = chip_devices("L", {"0402", "0603", "0805", "1206"});
    } else {
        // Four half circles of radius 2500 are centred at x = -7500, -2500, 2500 and 7500.
        // Together they run from -10000 to 10000 and meet both leads.
        QVector<QPoint> coil;
        for (int i = 0; i < 4; ++i)
            coil += arc(QPoint(-7500 + i * 5000, 0), 2500, 180, 360, 6).mid(i == 0 ? 0 : 1);
        d.line(coil);
        d.own->devices = chip_devices("L", {"0402", "0603", "0805", "1206", "1210", "2512"});
    }
    return d.take();
}

std::unique_ptr<myProject> fuse() {
    part_drawing d = two_terminal(QStringLiteral("F"), g, QStringLiteral("1"), QStringLiteral("2"));
    d.box(QPoint(-g, -3000), 2 * g, 6000);
    // Joins the two leads through the box, which tells the fuse from the resistor.
    d.line({QPoint(-g, 0), QPoint(g, 0)});
    // Fuses use the resistor chip footprints, so the alias here is "R" although the symbol's own
    // alias is "F".
    d.own->devices = chip_devices("R", {"0603", "0805", "1206", "2512"});
    return d.take();
}

// Diodes: the cathode (pin 1) on the right, the triangle pointing at it.
enum class diode_kind { plain, zener, schottky, led };
// The triangle and the wire through it are common to the four kinds; the switch adds the cathode
// bar and the device list. pin1_right is passed as true, so K is pin 1 on the right and A is pin 2
// on the left.
std::unique_ptr<myProject> diode(diode_kind kind) {
    part_drawing d =
        two_terminal(QStringLiteral("D"), 5000, QStringLiteral("K"), QStringLiteral("A"), true);
    // The LED's triangle is an outline, the others are filled.
    d.polygon({QPoint(-5000, -5000), QPoint(-5000, 5000), QPoint(5000, 0)},
              kind != diode_kind::led);
    d.line({QPoint(-5000, 0), QPoint(5000, 0)});
    // There is no default case: a new diode_kind without a case of its own would get neither a
    // cathode bar nor any devices.
    switch (kind) {
    case diode_kind::zener:
        // The cathode bar at x = 5000 has its upper end bent to the left and its lower end to the
        // right.
        d.line({QPoint(3000, -6000), QPoint(5000, -5000), QPoint(5000, 5000), QPoint(7000, 6000)});
        d.own->devices = devices({{"SOD-123", "Diode/SOD-123.pff"},
                                  {"SOD-323", "Diode/SOD-323.pff"},
                                  {"SMA", "Diode/SMA.pff"},
                                  {"DO-35", "THT/Axial_D_7.62mm.pff"}});
        break;
    case diode_kind::schottky:
        // The bar is one polyline with a square hook at each end, the upper one open to the right
        // side and the lower one to the left.
        d.line({QPoint(7000, -3000), QPoint(7000, -5000), QPoint(5000, -5000), QPoint(5000, 5000),
                QPoint(3000, 5000), QPoint(3000, 3000)});
        d.own->devices = devices({{"SOD-123", "Diode/SOD-123.pff"},
                                  {"SOD-323", "Diode/SOD-323.pff"},
                                  {"SMA", "Diode/SMA.pff"},
                                  {"SMB", "Diode/SMB.pff"},
                                  {"SMC", "Diode/SMC.pff"}});
        break;
    case diode_kind::led:
        d.line({QPoint(5000, -5000), QPoint(5000, 5000)}, semibold);
        // Two arrows pointing up and right show the emitted light, the second 4000 units to the
        // right of the first. The inner corner line is the arrow head; its middle point is the tip
        // of the shaft.
        for (int dx : {0, 4000}) {
            d.line({QPoint(-1000 + dx, -6000), QPoint(3000 + dx, -10000)});
            d.line(
                {QPoint(1000 + dx, -10000), QPoint(3000 + dx, -10000), QPoint(3000 + dx, -8000)});
        }
        d.own->devices = devices({{"3 mm", "THT/LED_3mm.pff"},
                                  {"5 mm", "THT/LED_5mm.pff"},
                                  {"0603", "Chip/C_0603.pff"},
                                  {"0805", "Chip/C_0805.pff"}});
        break;
    case diode_kind::plain:
        d.line({QPoint(5000, -5000), QPoint(5000, 5000)}, semibold);
        d.own->devices = devices({{"SOD-123", "Diode/SOD-123.pff"},
                                  {"SOD-323", "Diode/SOD-323.pff"},
                                  {"SMA", "Diode/SMA.pff"},
                                  {"SMB", "Diode/SMB.pff"},
                                  {"SMC", "Diode/SMC.pff"},
                                  {"DO-41 7.62", "THT/Axial_D_7.62mm.pff"},
                                  {"DO-41 10.16", "THT/Axial_D_10.16mm.pff"}});
        break;
    }
    return d.take();
}

// Transistors: base or gate on the left, the other two at the top and bottom.
struct three_pins {
    // Package pin numbers by their place in the symbol: base or gate, collector or drain, emitter
    // or source. {1, 3, 2} thus means base 1, collector 3, emitter 2; mixing up the order gives a
    // symbol that looks right but connects to the wrong pads.
    int left, top, bottom;
};
// NPN and PNP share the drawing and pin places; they differ in the emitter arrow. The numbers in n
// must suit the packages in devs, since nothing here compares the two.
std::unique_ptr<myProject> bjt(bool npn, three_pins n, const QString &devs) {
    part_drawing d(false, QStringLiteral("Q"));
    d.own->pinnamevisible = false;
    d.circle(QPoint(3000, 0), 9000);
    d.line({QPoint(-2 * g, 0), QPoint(0, 0)});
    d.line({QPoint(0, -6000), QPoint(0, 6000)}, semibold);
    d.line({QPoint(0, -3000), QPoint(g, -g), QPoint(g, -2 * g)});
    d.line({QPoint(0, 3000), QPoint(g, g), QPoint(g, 2 * g)});
    // The NPN arrow has its tip at (10000, 10000), away from the base bar. The PNP arrow has its
    // tip at (0, 3000), on the bar.
    if (npn)
        d.polygon({QPoint(g, g), QPoint(5000, 9500), QPoint(8000, 6000)}, true);
    else
        d.polygon({QPoint(0, 3000), QPoint(3000, 7500), QPoint(5000, 4000)}, true);
    d.pin(QPoint(-2 * g, 0), n.left, QStringLiteral("B"), 'R');
    d.pin(QPoint(g, -2 * g), n.top, QStringLiteral("C"), 'B');
    d.pin(QPoint(g, 2 * g), n.bottom, QStringLiteral("E"), 'T');
    // The circle reaches x = 3000 + 9000 = 12000, so labels starting at 14000 stay clear of it.
    d.symbol_labels(QPoint(14000, -5000), QPoint(14000, 7000));
    d.own->devices = devs;
    return d.take();
}

// Works like bjt(), with gate, drain and source in place of base, collector and emitter; n must
// again match the packages in devs.
std::unique_ptr<myProject> mosfet(bool n_channel, three_pins n, const QString &devs) {
    part_drawing d(false, QStringLiteral("Q"));
    d.own->pinnamevisible = false;
    d.circle(QPoint(4000, 0), 9000);
    d.line({QPoint(-2 * g, 0), QPoint(-1000, 0), QPoint(-1000, -5000)});
    // The channel is drawn as three separate pieces, covering y from -6500 to -3500, -1500 to 1500
    // and 3500 to 6500. The drain, body and source lines start at their middles.
    for (int y : {-5000, 0, 5000})
        d.line({QPoint(1500, y - 1500), QPoint(1500, y + 1500)}, semibold);
    d.line({QPoint(1500, -5000), QPoint(g, -5000), QPoint(g, -2 * g)});
    d.line({QPoint(1500, 5000), QPoint(g, 5000), QPoint(g, 2 * g)});
    // Ties the middle piece, the body, to the source line at (10000, 5000).
    d.line({QPoint(1500, 0), QPoint(g, 0), QPoint(g, 5000)});
    // The arrow sits on the body line: for an N channel its tip touches the channel at x = 1500,
    // for a P channel it points away from it with the tip at 7000.
    if (n_channel)
        d.polygon({QPoint(1500, 0), QPoint(4500, -1500), QPoint(4500, 1500)}, true);
    else
        d.polygon({QPoint(7000, 0), QPoint(4000, -1500), QPoint(4000, 1500)}, true);
    d.pin(QPoint(-2 * g, 0), n.left, QStringLiteral("G"), 'R');
    d.pin(QPoint(g, -2 * g), n.top, QStringLiteral("D"), 'B');
    d.pin(QPoint(g, 2 * g), n.bottom, QStringLiteral("S"), 'T');
    d.symbol_labels(QPoint(15000, -5000), QPoint(15000, 7000));
    d.own->devices = devs;
    return d.take();
}

std::unique_ptr<myProject> crystal() {
    part_drawing d =
        two_terminal(QStringLiteral("X"), 4000, QStringLiteral("1"), QStringLiteral("2"));
    d.line({QPoint(-4000, -5000), QPoint(-4000, 5000)}, semibold);
    d.line({QPoint(4000, -5000), QPoint(4000, 5000)}, semibold);
    // The crystal body is 4000 wide between plates at -4000 and 4000, which leaves a gap of 2000
    // on both sides.
    d.box(QPoint(-2000, -7000), 4000, 14000);
    d.own->devices = devices({{"HC-49", "THT/HC-49.pff"}});
    return d.take();
}

std::unique_ptr<myProject> push_button() {
    part_drawing d =
        two_terminal(QStringLiteral("S"), 6000, QStringLiteral("1"), QStringLiteral("2"));
    // The contact circles have radius 1000 around x = -5000 and 5000, so their outer edges meet
    // the leads at -6000 and 6000.
    d.circle(QPoint(-5000, 0), 1000);
    d.circle(QPoint(5000, 0), 1000);
    // The bar lies above the contacts without touching them, which shows a button that is open at
    // rest.
    d.line({QPoint(-7000, -4000), QPoint(7000, -4000)});
    d.line({QPoint(0, -4000), QPoint(0, -8000)});
    d.line({QPoint(-3000, -8000), QPoint(3000, -8000)});
    d.own->devices = devices({{"Wired", "Header/Header_1x02.pff"}});
    return d.take();
}

std::unique_ptr<myProject> switch_spst() {
    part_drawing d =
        two_terminal(QStringLiteral("S"), 6000, QStringLiteral("1"), QStringLiteral("2"));
    d.circle(QPoint(-5000, 0), 1000);
    d.circle(QPoint(5000, 0), 1000);
    // The lever starts beside the left contact and ends at y = -5000, well above the right one, so
    // the switch is shown open.
    d.line({QPoint(-4000, -600), QPoint(6000, -5000)});
    d.own->devices = devices({{"Wired", "Header/Header_1x02.pff"}});
    return d.take();
}

// Pin 1 is the positive pole, drawn as the long thin plate on the left; the short heavy plate
// belongs to pin 2. The names "+" and "-" are hidden by two_terminal(), so the drawn plus sign is
// what shows the polarity.
std::unique_ptr<myProject> battery() {
    part_drawing d =
        two_terminal(QStringLiteral("BT"), 1500, QStringLiteral("+"), QStringLiteral("-"));
    d.line({QPoint(-1500, -7000), QPoint(-1500, 7000)});
    d.line({QPoint(1500, -3500), QPoint(1500, 3500)}, semibold);
    d.line({QPoint(-6000, -6000), QPoint(-4000, -6000)});
    d.line({QPoint(-5000, -7000), QPoint(-5000, -5000)});
    d.own->devices = devices({{"Wired", "Header/Header_1x02.pff"}});
    return d.take();
}

std::unique_ptr<myProject> test_point() {
    part_drawing d(false, QStringLiteral("TP"));
    d.own->pinnumbervisible = false;
    d.own->pinnamevisible = false;
    // The circle's lowest point is at y = -12000 + 2000 = -10000, where the line from the pin
    // ends. The pin itself is at the origin with the symbol above it, hence 'T' below.
    d.circle(QPoint(0, -g - 2000), 2000);
    d.line({QPoint(0, 0), QPoint(0, -g)});
    d.pin(QPoint(0, 0), 1, QStringLiteral("1"), 'T');
    d.symbol_labels(QPoint(4000, -g - 4000), QPoint(4000, -g + 3000));
    d.own->devices = devices({{"SMD 1.5", "Mechanical/TestPoint_SMD_1.5mm.pff"},
                              {"THT 1.0", "Mechanical/TestPoint_THT_1.0mm.pff"}});
    return d.take();
}

// A box with named pins: left pins top to bottom, right pins top to bottom, then top and
// bottom pins; each entry is number and name. Pins are lines of 0.2 inch into the box.
struct named_pin {
    int number;
    // A borrowed pointer, not a copy: the text has to live until ic_box() has turned it into a
    // QString. String literals do so by themselves; ic_generic() needs its static array.
    const char *name;
};
// The box height follows from the longer side column, and both columns start at the same height.
// half_w must be a multiple of the grid to keep the side pins on it; the callers pass 2 * g or 3 *
// g.
std::unique_ptr<myProject> ic_box(const QString &alias, const QVector<named_pin> &left,
                                  const QVector<named_pin> &right, const QVector<named_pin> &top,
                                  const QVector<named_pin> &bottom, int half_w,
                                  const QString &devs) {
    part_drawing d(false, alias);
    const int rows = std::max(left.size(), right.size());
    // An even number of rows cannot be centred on the grid, so the box grows by half a step at
    // both ends and the pins move up by half a step. Three rows give half_h = 20000 and pins at
    // -10000, 0, 10000. Four rows give half_h = 30000 and pins at -20000, -10000, 0, 10000.
    const int half_h = (rows + 1) * g / 2 + (rows % 2 == 0 ? g / 2 : 0);
    const int y0 = -(rows - 1) * g / 2 - (rows % 2 == 0 ? g / 2 : 0);
    d.box(QPoint(-half_w, -half_h), 2 * half_w, 2 * half_h);
    // The pins are given shape 1 because no leads are drawn here, unlike in two_terminal(), which
    // draws its own and keeps the default shape 0.
    for (int i = 0; i < left.size(); ++i)
        d.pin(QPoint(-half_w - 2 * g, y0 + i * g), left.at(i).number,
              QLatin1String(left.at(i).name), 'R', 1);
    for (int i = 0; i < right.size(); ++i)
        d.pin(QPoint(half_w + 2 * g, y0 + i * g), right.at(i).number,
              QLatin1String(right.at(i).name), 'L', 1);
    // Top and bottom pins are centred on x = 0. A single pin lands on 0; an even count would put
    // the pins half a step off the grid, so pass an odd number.
    for (int i = 0; i < top.size(); ++i)
        d.pin(QPoint(-(top.size() - 1) * g / 2 + i * g, -half_h - 2 * g), top.at(i).number,
              QLatin1String(top.at(i).name), 'B', 1);
    for (int i = 0; i < bottom.size(); ++i)
        d.pin(QPoint(-(bottom.size() - 1) * g / 2 + i * g, half_h + 2 * g), bottom.at(i).number,
              QLatin1String(bottom.at(i).name), 'T', 1);
    // Labels move out by the pin length of 2 * g when that side has pins. With half_h = 30000 and
    // pins at top and bottom, the ident goes to y = -53000 and the value to 61000.
    d.symbol_labels(QPoint(-half_w, -half_h - (top.isEmpty() ? 3000 : 2 * g + 3000)),
                    QPoint(-half_w, half_h + (bottom.isEmpty() ? 3000 : 2 * g + 3000) + 8000));
    d.own->devices = devs;
    return d.take();
}

// Lists the packages offered for a pin count, in the "name;file" form of devices(). 8 pins give
// DIP, SOIC and TSSOP; 18 pins have no TSSOP; 24 and 28 also get the wide DIP; 40 pins get just
// the two DIP widths.
QString package_devices(int pins) {
    QStringList items;
    items << QStringLiteral("DIP-%1").arg(pins)
          << QStringLiteral("DIP/DIP-%1_7.62mm.pff").arg(pins);
    if (pins >= 24)
        items << QStringLiteral("DIP-%1 wide").arg(pins)
              << QStringLiteral("DIP/DIP-%1_15.24mm.pff").arg(pins);
    if (pins == 8 || pins == 14 || pins == 16 || pins == 18 || pins == 20 || pins == 24 ||
        pins == 28)
        items << QStringLiteral("SOIC-%1").arg(pins)
              << QStringLiteral("SOIC/SOIC-%1.pff").arg(pins);
    if (pins == 8 || pins == 14 || pins == 16 || pins == 20 || pins == 24 || pins == 28)
        items << QStringLiteral("TSSOP-%1").arg(pins)
              << QStringLiteral("TSSOP/TSSOP-%1.pff").arg(pins);
    return items.join(QLatin1Char(';'));
}

// Draws a plain IC with numbered pins. pins must be even and at most 40, the highest number that
// has a text in the names array.
std::unique_ptr<myProject> ic_generic(int pins) {
    QVector<named_pin> left, right;
    static QVector<QByteArray> names; // keeps the pin names alive for named_pin
    // Entry 0 stays empty so that the index equals the pin number.
    names.resize(41);
    for (int i = 1; i <= 40; ++i)
        names[i] = QByteArray::number(i);
    // Numbers run down the left side and up the right, as on a dual in-line package. For 8 pins
    // the left column is 1, 2, 3, 4 and the right column, from the top, 8, 7, 6, 5.
    for (int i = 1; i <= pins / 2; ++i)
        left.append({i, names.at(i).constData()});
    for (int i = pins; i > pins / 2; --i)
        right.append({i, names.at(i).constData()});
    auto p = ic_box(QStringLiteral("U"), left, right, {}, {}, 3 * g, package_devices(pins));
    // The names merely repeat the numbers, so they are hidden. ic_box() has already given up its
    // drawing helper, so the setting is made through the finished project's document.
    p->document(0)->own_component->pinnamevisible = false;
    return p;
}

// Multi-part symbols: one drawing shared by all parts, the pins of each part at the same
// places, the supply pins ungated.
struct part_pins {
    // Needs one number for each place of the chosen kind: three for op-amps and NAND gates, two
    // for inverters. A shorter list would be read past its end in gated().
    QVector<int> numbers; // in the order of the pin places
};
// The kind selects the outline, the pin places and the pin shapes; the loop at the end then adds
// the pins of all the parts at those same places. Supply pins belong to no part and are passed in
// ungated as "number;name" pairs, such as "8;VCC;4;VEE".
std::unique_ptr<myProject> gated(const QString &alias, int kind, const QVector<part_pins> &parts,
                                 const QString &ungated, const QString &devs) {
    part_drawing d(false, alias);
    d.own->partcount = parts.size();
    d.own->ungatedpins = ungated;
    d.own->pinnamevisible = false;
    QVector<QPair<QPoint, char>> places;
    QVector<quint8> shapes;
    if (kind == 0) { // op-amp: -in, +in, out
        d.polygon({QPoint(-2 * g, -2 * g), QPoint(-2 * g, 2 * g), QPoint(2 * g, 0)}, false);
        // Draws the minus sign beside the upper input; the next two lines make the plus sign
        // beside the lower one. They are needed because the pin names are hidden.
        d.line({QPoint(-17000, -g), QPoint(-13000, -g)});
        d.line({QPoint(-17000, g), QPoint(-13000, g)});
        d.line({QPoint(-15000, g - 2000), QPoint(-15000, g + 2000)});
        places = {{QPoint(-4 * g, -g), 'R'}, {QPoint(-4 * g, g), 'R'}, {QPoint(4 * g, 0), 'L'}};
        shapes = {1, 1, 1};
    } else if (kind == 1) { // NAND: in, in, out
        d.line(
            {QPoint(0, -2 * g), QPoint(-2 * g, -2 * g), QPoint(-2 * g, 2 * g), QPoint(0, 2 * g)});
        // Closes the open right side of the outline: the arc runs from (0, -20000) through (20000,
        // 0) to (0, 20000), where the polyline begins and ends.
        d.line(arc(QPoint(0, 0), 2 * g, -90, 90, 12));
        places = {{QPoint(-4 * g, -g), 'R'}, {QPoint(-4 * g, g), 'R'}, {QPoint(4 * g, 0), 'L'}};
        // The output takes shape 3 where the op-amp takes 1; no inversion bubble is drawn here.
        // The inverter does the same.
        shapes = {1, 1, 3};
    } else { // inverter: in, out
        d.polygon({QPoint(-2 * g, -15000), QPoint(-2 * g, 15000), QPoint(g, 0)}, false);
        places = {{QPoint(-4 * g, 0), 'R'}, {QPoint(3 * g, 0), 'L'}};
        shapes = {1, 3};
    }
    const char *names_opamp[] = {"-", "+", "OUT"};
    const char *names_gate[] = {"A", "B", "Y"};
    const char *names_inv[] = {"A", "Y"};
    // Parts are counted from 1, hence p + 1. The third part of the quad op-amp, {9, 10, 8}, gets
    // pin 9 as "-" at (-40000, -10000), pin 10 as "+" at (-40000, 10000) and pin 8 as "OUT" at
    // (40000, 0).
    for (int p = 0; p < parts.size(); ++p)
        for (int i = 0; i < places.size(); ++i) {
            // The name arrays run parallel to places and shapes, so an added or reordered place
            // needs the same change in all three and in the part_pins lists.
            const char *name = kind == 0   ? names_opamp[i]
                               : kind == 1 ? names_gate[i]
                                           : names_inv[i];
            d.partpin(p + 1, places.at(i).first, parts.at(p).numbers.at(i), QLatin1String(name),
                      places.at(i).second, shapes.at(i));
        }
    d.symbol_labels(QPoint(-2 * g, -2 * g - 4000), QPoint(-2 * g, 2 * g + 6000));
    d.own->devices = devs;
    return d.take();
}

} // namespace

// Nothing is drawn here: the list holds paths and functions, and a symbol is created when its make
// is called. That happens after this function has returned, so the lambdas capture local values by
// copy; a reference would dangle.
std::vector<library_file> starter_symbols() {
    std::vector<library_file> files;
    auto add = [&](const QString &path, std::function<std::unique_ptr<myProject>()> make) {
        files.push_back({path, std::move(make)});
    };
    add(QStringLiteral("Passive/Resistor.ssf"), resistor);
    add(QStringLiteral("Passive/Capacitor.ssf"), [] { return capacitor(false); });
    add(QStringLiteral("Passive/Capacitor_Polarised.ssf"), [] { return capacitor(true); });
    add(QStringLiteral("Passive/Inductor.ssf"), [] { return inductor(false); });
    add(QStringLiteral("Passive/Ferrite_Bead.ssf"), [] { return inductor(true); });
    add(QStringLiteral("Passive/Fuse.ssf"), fuse);
    add(QStringLiteral("Passive/Crystal.ssf"), crystal);
    add(QStringLiteral("Electromechanical/Push_Button.ssf"), push_button);
    add(QStringLiteral("Electromechanical/Switch.ssf"), switch_spst);
    add(QStringLiteral("Electromechanical/Battery.ssf"), battery);
    add(QStringLiteral("Electromechanical/Test_Point.ssf"), test_point);
    add(QStringLiteral("Semiconductor/Diode.ssf"), [] { return diode(diode_kind::plain); });
    add(QStringLiteral("Semiconductor/Diode_Zener.ssf"), [] { return diode(diode_kind::zener); });
    add(QStringLiteral("Semiconductor/Diode_Schottky.ssf"),
        [] { return diode(diode_kind::schottky); });
    add(QStringLiteral("Semiconductor/LED.ssf"), [] { return diode(diode_kind::led); });
    // The package lists are kept apart by pin-out, because one symbol has one set of pin numbers
    // and all its devices must agree with it.
    const QString sot23 = devices({{"SOT-23", "Transistor/SOT-23-3.pff"}});
    const QString to92 = devices({{"TO-92", "Transistor/TO-92.pff"}});
    const QString power = devices({{"TO-220", "Transistor/TO-220_Vertical.pff"},
                                   {"TO-220 lying", "Transistor/TO-220_Horizontal.pff"},
                                   {"DPAK", "Transistor/DPAK.pff"}});
    // SOT-23: 1 base/gate, 2 emitter/source, 3 collector/drain. TO-92 bipolars: E, B, C.
    // TO-220 and DPAK MOSFETs: G, D, S.
    add(QStringLiteral("Semiconductor/NPN.ssf"), [=] { return bjt(true, {1, 3, 2}, sot23); });
    add(QStringLiteral("Semiconductor/PNP.ssf"), [=] { return bjt(false, {1, 3, 2}, sot23); });
    // {2, 3, 1} puts base 2 on the left, collector 3 at the top and emitter 1 at the bottom.
    add(QStringLiteral("Semiconductor/NPN_EBC.ssf"), [=] { return bjt(true, {2, 3, 1}, to92); });
    add(QStringLiteral("Semiconductor/PNP_EBC.ssf"), [=] { return bjt(false, {2, 3, 1}, to92); });
    add(QStringLiteral("Semiconductor/NMOS.ssf"), [=] { return mosfet(true, {1, 3, 2}, sot23); });
    add(QStringLiteral("Semiconductor/PMOS.ssf"), [=] { return mosfet(false, {1, 3, 2}, sot23); });
    // {1, 2, 3} is gate 1, drain 2, source 3, in contrast to {1, 3, 2} for SOT-23.
    add(QStringLiteral("Semiconductor/NMOS_GDS.ssf"), [=] {
        return mosfet(true, {1, 2, 3}, power);
    });
    add(QStringLiteral("Semiconductor/PMOS_GDS.ssf"), [=] {
        return mosfet(false, {1, 2, 3}, power);
    });
    add(QStringLiteral("IC/Regulator_78xx.ssf"), [=] {
        return ic_box(QStringLiteral("U"), {{1, "IN"}}, {{3, "OUT"}}, {}, {{2, "GND"}}, 2 * g,
                      devices({{"TO-220", "Transistor/TO-220_Vertical.pff"},
                               {"TO-220 lying", "Transistor/TO-220_Horizontal.pff"},
                               {"DPAK", "Transistor/DPAK.pff"}}));
    });
    add(QStringLiteral("IC/Regulator_1117.ssf"), [=] {
        // The tab is a pin of its own, number 4, below OUT. This makes two rows: IN and OUT at y =
        // -10000 and TAB at 0.
        return ic_box(QStringLiteral("U"), {{3, "IN"}}, {{2, "OUT"}, {4, "TAB"}}, {}, {{1, "GND"}},
                      2 * g, devices({{"SOT-223", "Transistor/SOT-223.pff"}}));
    });
    const QString so8 = package_devices(8), so14 = package_devices(14);
    add(QStringLiteral("IC/OpAmp_Dual.ssf"), [=] {
        // The numbers follow the places in gated(): inverting input, non-inverting input, output.
        return gated(QStringLiteral("U"), 0, {{{2, 3, 1}}, {{6, 5, 7}}},
                     QStringLiteral("8;VCC;4;VEE"), so8);
    });
    add(QStringLiteral("IC/OpAmp_Quad.ssf"), [=] {
        return gated(QStringLiteral("U"), 0,
                     {{{2, 3, 1}}, {{6, 5, 7}}, {{9, 10, 8}}, {{13, 12, 14}}},
                     QStringLiteral("4;VCC;11;VEE"), so14);
    });
    add(QStringLiteral("IC/Quad_NAND.ssf"), [=] {
        return gated(QStringLiteral("U"), 1,
                     {{{1, 2, 3}}, {{4, 5, 6}}, {{9, 10, 8}}, {{12, 13, 11}}},
                     QStringLiteral("14;VCC;7;GND"), so14);
    });
    add(QStringLiteral("IC/Hex_Inverter.ssf"), [=] {
        // Input first, then output; in the last three gates the input has the higher number, as in
        // {9, 8}.
        return gated(QStringLiteral("U"), 2,
                     {{{1, 2}}, {{3, 4}}, {{5, 6}}, {{9, 8}}, {{11, 10}}, {{13, 12}}},
                     QStringLiteral("14;VCC;7;GND"), so14);
    });
    add(QStringLiteral("IC/Timer_555.ssf"), [=] {
        return ic_box(QStringLiteral("U"), {{2, "TRIG"}, {6, "THR"}, {5, "CV"}, {4, "R"}},
                      {{3, "Q"}, {7, "DIS"}}, {{8, "VCC"}}, {{1, "GND"}}, 3 * g, so8);
    });
    for (int pins : {8, 14, 16, 18, 20, 24, 28, 40})
        add(QStringLiteral("IC/IC_%1pin.ssf").arg(pins), [=] { return ic_generic(pins); });
    // Makes one- and two-row connectors of 1 to 20 positions. The count is padded to two digits,
    // as in Conn_2x05.ssf, and the header footprint's path below is built the same way.
    for (int rows : {1, 2})
        for (int n = 1; n <= 20; ++n)
            add(QStringLiteral("Connector/Conn_%1x%2.ssf")
                    .arg(rows)
                    .arg(n, 2, 10, QLatin1Char('0')),
                [=] {
                    part_drawing d(false, QStringLiteral("J"));
                    d.own->pinnamevisible = false;
                    // Pin ends on the 0.1 in grid, so that wires drawn on it meet them.
                    const int half_w = g;
                    // The box runs from y = -10000 to n * 10000, one grid step beyond the first
                    // and last pin. For n = 3 the pins are at 0, 10000 and 20000 and the box ends
                    // at 30000.
                    d.box(QPoint(-half_w, -g), 2 * half_w, (n + 1) * g);
                    for (int i = 0; i < n; ++i) {
                        const int y = i * g;
                        if (rows == 1) {
                            d.pin(QPoint(-half_w - 2 * g, y), i + 1, QString::number(i + 1), 'R',
                                  1);
                        } else {
                            // Two-row connectors count across the rows: odd numbers on the left,
                            // even ones on the right, so i = 2 gives pins 5 and 6.
                            d.pin(QPoint(-half_w - 2 * g, y), 2 * i + 1, QString::number(2 * i + 1),
                                  'R', 1);
                            d.pin(QPoint(half_w + 2 * g, y), 2 * i + 2, QString::number(2 * i + 2),
                                  'L', 1);
                        }
                    }
                    d.symbol_labels(QPoint(-half_w, -g - 3000), QPoint(-half_w, n * g + 6000));
                    d.own->devices = QStringLiteral("2.54 mm;Header/Header_%1x%2.pff")
                                         .arg(rows)
                                         .arg(n, 2, 10, QLatin1Char('0'));
                    return d.take();
                });
    return files;
}
