// The footprints of the starter library. Surface-mount lands follow the IPC-7351 nominal
// (density level B) construction from the package's nominal dimensions: outer pad edge at half
// the lead span plus the toe fillet, inner edge at the lead's inner end less the heel fillet,
// pad width the lead width plus twice the side fillet. Sources of the package dimensions are in
// data/Library/README.md. Every footprint's origin is the package centre.
#include "app/libgen/library_builder.h"

#include <cmath>

namespace {

constexpr quint8 oval = pad_ellipse;
constexpr quint8 rect = pad_rectangle;

QRectF around(QRectF r, double grow) {
    return r.adjusted(-grow, -grow, grow, grow);
}

// A box outline around everything (body and pads), clear of the pads by construction.
void outline(part_drawing &d, QRectF r) {
    d.silk_lines({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    d.footprint_labels(r);
}

struct fillets {
    double toe, heel, side;
};
constexpr fillets chip_fillets{0.35, 0.0, 0.0};
constexpr fillets small_chip_fillets{0.2, 0.0, 0.0}; // below 0603
constexpr fillets gull_wing{0.35, 0.35, 0.03};
constexpr fillets flat_lead{0.3, 0.0, 0.2};
constexpr fillets molded_body{0.25, 0.6, 0.1};

// Land of one lead row: span = toe to toe, foot = lead length on the board.
struct land {
    double centre, length, width;
};
land land_of(double span, double foot, double lead_width, fillets f, double pitch = 0) {
    const double z = span + 2 * f.toe;
    const double g = span - 2 * foot - 2 * f.heel;
    double x = lead_width + 2 * f.side;
    if (pitch > 0)
        x = std::min(x, pitch - 0.2); // keep 0.2 mm of solder mask between fine-pitch pads
    return {(z + g) / 4, (z - g) / 2, x};
}

// Two-terminal chip: body length, width, terminal length.
std::unique_ptr<myProject> chip(const QString &alias, double l, double w, double t, bool small) {
    part_drawing d(true, alias);
    const land p = land_of(l, t, w, small ? small_chip_fillets : chip_fillets);
    d.pad({-p.centre, 0}, 1, rect, p.length, p.width);
    d.pad({p.centre, 0}, 2, rect, p.length, p.width);
    const double half_x = std::max(l / 2, p.centre + p.length / 2);
    const double half_y = std::max(w / 2, p.width / 2);
    outline(d, around(QRectF(-half_x, -half_y, 2 * half_x, 2 * half_y), 0.3));
    return d.take();
}

// Two-terminal diode package, pin 1 (cathode) on the left with a bar on the silk.
std::unique_ptr<myProject> diode_smd(double span, double foot, double lead_w, double body_l,
                                     double body_w, fillets f) {
    part_drawing d(true, QStringLiteral("D"));
    const land p = land_of(span, foot, lead_w, f);
    d.pad({-p.centre, 0}, 1, rect, p.length, p.width);
    d.pad({p.centre, 0}, 2, rect, p.length, p.width);
    const double half_x = std::max(body_l / 2, p.centre + p.length / 2) + 0.3;
    const double half_y = std::max(body_w / 2, p.width / 2) + 0.3;
    const QRectF r(-half_x, -half_y, 2 * half_x, 2 * half_y);
    outline(d, r);
    // Cathode bar beside pin 1.
    d.silk_lines({{-half_x + 0.3, -half_y}, {-half_x + 0.3, half_y}}, false);
    return d.take();
}

// Gull-wing package with leads on two sides (SOIC, TSSOP, SOT-23-5/6): pins counted
// anticlockwise from pin 1 at the top left, seen from above.
std::unique_ptr<myProject> dual_row(int pins, double pitch, double span, double foot, double lead_w,
                                    double body_l, double body_w) {
    part_drawing d(true, QStringLiteral("U"));
    const land p = land_of(span, foot, lead_w, gull_wing, pitch);
    const int per_side = pins / 2;
    const double y0 = -(per_side - 1) * pitch / 2;
    for (int i = 0; i < per_side; ++i) {
        d.pad({-p.centre, y0 + i * pitch}, i + 1, rect, p.length, p.width);
        d.pad({p.centre, -y0 - i * pitch}, per_side + i + 1, rect, p.length, p.width);
    }
    const QRectF body(-body_w / 2, -body_l / 2, body_w, body_l);
    d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
    // Pin 1 mark outside the pads.
    const double mark_x = -p.centre - p.length / 2 - 0.5;
    d.silk_circle({mark_x, y0}, 0.2);
    d.footprint_labels(
        QRectF(-p.centre - p.length / 2, body.top(), 2 * p.centre + p.length, body.height()));
    return d.take();
}

// SOT-23 with three leads: 1 and 2 below, 3 above.
std::unique_ptr<myProject> sot23_3() {
    part_drawing d(true, QStringLiteral("Q"));
    const land p = land_of(2.4, 0.4, 0.4, gull_wing, 0.95);
    // Rows are along y: the land's "length" runs vertically.
    d.pad({-0.95, p.centre}, 1, rect, p.width, p.length);
    d.pad({0.95, p.centre}, 2, rect, p.width, p.length);
    d.pad({0, -p.centre}, 3, rect, p.width, p.length);
    const QRectF body(-1.45, -0.65, 2.9, 1.3);
    d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
    d.footprint_labels(QRectF(-1.45, -p.centre - p.length / 2, 2.9, 2 * p.centre + p.length));
    return d.take();
}

// SOT-23-5 and SOT-23-6: 1-3 below from the left, the rest above from the right.
std::unique_ptr<myProject> sot23_n(int pins) {
    part_drawing d(true, QStringLiteral("U"));
    const land p = land_of(2.8, 0.45, 0.4, gull_wing, 0.95);
    for (int i = 0; i < 3; ++i)
        d.pad({-0.95 + i * 0.95, p.centre}, i + 1, rect, p.width, p.length);
    const QVector<double> top =
        pins == 5 ? QVector<double>{0.95, -0.95} : QVector<double>{0.95, 0, -0.95};
    for (int i = 0; i < top.size(); ++i)
        d.pad({top.at(i), -p.centre}, 4 + i, rect, p.width, p.length);
    const QRectF body(-1.45, -0.8, 2.9, 1.6);
    d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
    d.silk_circle({-1.9, p.centre}, 0.2);
    d.footprint_labels(QRectF(-1.45, -p.centre - p.length / 2, 2.9, 2 * p.centre + p.length));
    return d.take();
}

// SOT-223: three leads below (1-3), the tab (4) above.
std::unique_ptr<myProject> sot223() {
    part_drawing d(true, QStringLiteral("U"));
    const land leads = land_of(7.0, 0.9, 0.7, gull_wing, 2.3);
    for (int i = 0; i < 3; ++i)
        d.pad({-2.3 + i * 2.3, leads.centre}, i + 1, rect, leads.width, leads.length);
    const land tab = land_of(7.0, 0.9, 3.0, gull_wing);
    d.pad({0, -tab.centre}, 4, rect, tab.width, tab.length);
    const QRectF body(-3.25, -1.75, 6.5, 3.5);
    d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
    d.footprint_labels(QRectF(-3.25, -tab.centre - tab.length / 2, 6.5,
                              tab.centre + leads.centre + leads.length / 2 + tab.length / 2));
    return d.take();
}

// DPAK (TO-252): leads 1 and 3 below, the tab (2) above.
std::unique_ptr<myProject> dpak() {
    part_drawing d(true, QStringLiteral("Q"));
    const land leads = land_of(9.9, 1.0, 0.8, gull_wing, 2.28);
    d.pad({-2.28, leads.centre}, 1, rect, leads.width + 0.6, leads.length);
    d.pad({2.28, leads.centre}, 3, rect, leads.width + 0.6, leads.length);
    d.pad({0, -2.0}, 2, rect, 6.0, 6.2);
    d.footprint_labels(QRectF(-3.3, -5.4, 6.6, 5.4 + leads.centre + leads.length / 2));
    d.silk_lines({{-3.6, -5.5}, {3.6, -5.5}, {3.6, 3.4}, {-3.6, 3.4}});
    return d.take();
}

// Through-hole pads in a row along x, centred, pin 1 square.
void tht_row(part_drawing &d, int count, double pitch, double y, int first, double pad_d,
             double drill, bool square_first = true) {
    const double x0 = -(count - 1) * pitch / 2;
    for (int i = 0; i < count; ++i)
        d.pad({x0 + i * pitch, y}, first + i, i == 0 && first == 1 && square_first ? rect : oval,
              pad_d, pad_d, drill);
}

std::unique_ptr<myProject> dip(int pins, double row) {
    part_drawing d(true, QStringLiteral("U"));
    const int per_side = pins / 2;
    const double pitch = 2.54, y0 = -(per_side - 1) * pitch / 2;
    for (int i = 0; i < per_side; ++i) {
        d.pad({-row / 2, y0 + i * pitch}, i + 1, i == 0 ? rect : oval, 1.6, 1.6, 0.8);
        d.pad({row / 2, -y0 - i * pitch}, per_side + i + 1, oval, 1.6, 1.6, 0.8);
    }
    const double body_w = row == 7.62 ? 6.35 : 13.7;
    const double half_y = -y0 + 1.27;
    const double half_x = body_w / 2 - 1.3; // inside the pad rows
    d.silk_lines({{-0.8, -half_y},
                  {-half_x, -half_y},
                  {-half_x, half_y},
                  {half_x, half_y},
                  {half_x, -half_y},
                  {0.8, -half_y}},
                 false);
    // The notch at the pin 1 end.
    d.silk_lines({{-0.8, -half_y}, {0, -half_y + 0.8}, {0.8, -half_y}}, false);
    d.footprint_labels(QRectF(-row / 2 - 0.8, -half_y, row + 1.6, 2 * half_y));
    return d.take();
}

std::unique_ptr<myProject> header(int rows, int pins_per_row) {
    part_drawing d(true, QStringLiteral("J"));
    const double pitch = 2.54;
    const double x0 = -(rows - 1) * pitch / 2, y0 = -(pins_per_row - 1) * pitch / 2;
    for (int i = 0; i < pins_per_row; ++i)
        for (int c = 0; c < rows; ++c) {
            const int number = i * rows + c + 1;
            d.pad({x0 + c * pitch, y0 + i * pitch}, number, number == 1 ? rect : oval, 1.7, 1.7,
                  1.0);
        }
    outline(d, QRectF(x0 - 1.27, y0 - 1.27, rows * pitch, pins_per_row * pitch));
    return d.take();
}

// Axial part lying between two holes; pin 1 on the left (a diode's cathode, with its band).
std::unique_ptr<myProject> axial(bool diode, double pitch) {
    part_drawing d(true, diode ? QStringLiteral("D") : QStringLiteral("R"));
    const double drill = diode ? 1.0 : 0.8, pad_d = diode ? 1.9 : 1.6;
    d.pad({-pitch / 2, 0}, 1, rect, pad_d, pad_d, drill);
    d.pad({pitch / 2, 0}, 2, oval, pad_d, pad_d, drill);
    // Body: 6.3 x 2.5 mm (0.25 W resistor) or 5.2 x 2.7 mm (DO-41), shortened to fit the pads.
    const double body_l = std::min(diode ? 5.2 : 6.3, pitch - pad_d - 2 * 0.35),
                 body_w = diode ? 2.7 : 2.5;
    const QRectF body(-body_l / 2, -body_w / 2, body_l, body_w);
    d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
    d.silk_lines({{-pitch / 2 + pad_d / 2 + 0.35, 0}, {body.left(), 0}}, false);
    d.silk_lines({{body.right(), 0}, {pitch / 2 - pad_d / 2 - 0.35, 0}}, false);
    if (diode)
        d.silk_lines({{body.left() + 0.8, body.top()}, {body.left() + 0.8, body.bottom()}}, false);
    d.footprint_labels(QRectF(-pitch / 2, body.top(), pitch, body.height()));
    return d.take();
}

// Round body over two holes: electrolytic capacitors, LEDs. Pin 1 is square.
std::unique_ptr<myProject> radial(const QString &alias, double body_d, double pitch, double drill,
                                  double pad_d, bool plus_mark) {
    part_drawing d(true, alias);
    d.pad({-pitch / 2, 0}, 1, rect, pad_d, pad_d, drill);
    d.pad({pitch / 2, 0}, 2, oval, pad_d, pad_d, drill);
    // The circle passes outside the pads when the body is small.
    const double reach = pitch / 2 + pad_d / 2 * std::sqrt(2.0) + 0.3;
    const double r = std::max(body_d / 2 + 0.15, reach);
    d.silk_circle({0, 0}, r);
    if (plus_mark) {
        d.silk_lines({{-r - 1.0, -r / 2}, {-r - 0.2, -r / 2}}, false);
        d.silk_lines({{-r - 0.6, -r / 2 - 0.4}, {-r - 0.6, -r / 2 + 0.4}}, false);
    }
    d.footprint_labels(QRectF(-r, -r, 2 * r, 2 * r));
    return d.take();
}

std::unique_ptr<myProject> to92() {
    part_drawing d(true, QStringLiteral("Q"));
    for (int i = 0; i < 3; ++i)
        d.pad({-1.27 + i * 1.27, 0}, i + 1, i == 0 ? rect : oval, 1.05, 1.5, 0.75);
    // Flat face towards +y, round back towards -y: the body is 4.8 mm across.
    const double r = 2.6;
    QVector<QPointF> arc;
    for (int i = 0; i <= 12; ++i) {
        const double a = M_PI + i * M_PI / 12;
        arc.append({r * std::cos(a), r * std::sin(a) * 1.0 + 0.0});
    }
    arc.append({r, 1.6});
    arc.append({-r, 1.6});
    d.silk_lines(arc, true);
    d.footprint_labels(QRectF(-r, -r, 2 * r, r + 1.6));
    return d.take();
}

std::unique_ptr<myProject> to220(bool horizontal) {
    part_drawing d(true, QStringLiteral("Q"));
    if (!horizontal) {
        tht_row(d, 3, 2.54, 0, 1, 1.9, 1.2);
        // 10.2 x 4.6 mm body, the tab line 1.3 mm from the back.
        const QRectF body(-5.1, -3.2, 10.2, 4.6);
        d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
        d.silk_lines({{-5.1, -1.9}, {-1.27 - 1.2, -1.9}}, false);
        d.silk_lines({{1.27 + 1.2, -1.9}, {5.1, -1.9}}, false);
        d.footprint_labels(body);
        return d.take();
    }
    // Lying on the board: leads bent down 6.6 mm from the body's lead edge. The tab's screw
    // hole (3.7 mm) is only marked: a mounting hole part is placed there, so that the footprint
    // keeps one pad per pin.
    tht_row(d, 3, 2.54, 0, 1, 1.9, 1.2);
    const QRectF body(-5.1, -2.0 - 15.9, 10.2, 15.9);
    d.silk_lines({body.topLeft(), body.topRight(), body.bottomRight(), body.bottomLeft()});
    d.silk_circle({0, body.top() + 2.8}, 1.85);
    d.footprint_labels(QRectF(body.left(), body.top(), body.width(), body.height() + 2.0));
    return d.take();
}

std::unique_ptr<myProject> hc49() {
    part_drawing d(true, QStringLiteral("X"));
    d.pad({-2.44, 0}, 1, oval, 1.5, 1.5, 0.8);
    d.pad({2.44, 0}, 2, oval, 1.5, 1.5, 0.8);
    // 11.05 x 4.65 mm can with round ends.
    QVector<QPointF> can;
    const double half = 11.05 / 2 - 2.325, r = 2.325;
    for (int i = 0; i <= 12; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 12;
        can.append({half + r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i <= 12; ++i) {
        const double a = M_PI / 2 + i * M_PI / 12;
        can.append({-half + r * std::cos(a), r * std::sin(a)});
    }
    d.silk_lines(can, true);
    d.footprint_labels(QRectF(-11.05 / 2, -r, 11.05, 2 * r));
    return d.take();
}

std::unique_ptr<myProject> mounting_hole(double drill, double pad_d) {
    part_drawing d(true, QStringLiteral("H"));
    d.pad({0, 0}, 1, oval, pad_d, pad_d, drill);
    d.silk_circle({0, 0}, pad_d / 2 + 0.45);
    d.footprint_labels(around(QRectF(-pad_d / 2, -pad_d / 2, pad_d, pad_d), 0.45));
    return d.take();
}

std::unique_ptr<myProject> test_point(bool tht) {
    part_drawing d(true, QStringLiteral("TP"));
    const double pad_d = tht ? 2.0 : 1.5;
    d.pad({0, 0}, 1, oval, pad_d, pad_d, tht ? 1.0 : 0);
    d.silk_circle({0, 0}, pad_d / 2 + 0.4);
    d.footprint_labels(around(QRectF(-pad_d / 2, -pad_d / 2, pad_d, pad_d), 0.4));
    return d.take();
}

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

std::vector<library_file> starter_footprints() {
    std::vector<library_file> files;
    auto add = [&](const QString &path, std::function<std::unique_ptr<myProject>()> make) {
        files.push_back({path, std::move(make)});
    };
    // EIA chip sizes: length, width, terminal length (mm).
    struct chip_size {
        const char *code;
        double l, w, t;
    };
    const chip_size chips[] = {{"0402", 1.0, 0.5, 0.25}, {"0603", 1.6, 0.8, 0.3},
                               {"0805", 2.0, 1.25, 0.4}, {"1206", 3.2, 1.6, 0.5},
                               {"1210", 3.2, 2.5, 0.5},  {"2512", 6.4, 3.2, 0.6}};
    for (const char *alias : {"R", "C", "L"})
        for (const chip_size &c : chips)
            add(QStringLiteral("Chip/%1_%2.pff").arg(QLatin1String(alias), QLatin1String(c.code)),
                [=] {
                    return chip(QLatin1String(alias), c.l, c.w, c.t, qstrcmp(c.code, "0402") == 0);
                });
    // Diode packages: span, foot, lead width, body length, body width.
    add(QStringLiteral("Diode/SOD-123.pff"),
        [] { return diode_smd(3.7, 0.5, 0.55, 2.7, 1.6, flat_lead); });
    add(QStringLiteral("Diode/SOD-323.pff"),
        [] { return diode_smd(2.5, 0.3, 0.3, 1.7, 1.25, flat_lead); });
    add(QStringLiteral("Diode/SMA.pff"),
        [] { return diode_smd(5.2, 1.0, 1.4, 4.3, 2.6, molded_body); });
    add(QStringLiteral("Diode/SMB.pff"),
        [] { return diode_smd(5.4, 1.0, 2.0, 4.3, 3.6, molded_body); });
    add(QStringLiteral("Diode/SMC.pff"),
        [] { return diode_smd(7.95, 1.0, 3.0, 6.9, 5.9, molded_body); });
    add(QStringLiteral("Transistor/SOT-23-3.pff"), sot23_3);
    add(QStringLiteral("Transistor/SOT-23-5.pff"), [] { return sot23_n(5); });
    add(QStringLiteral("Transistor/SOT-23-6.pff"), [] { return sot23_n(6); });
    add(QStringLiteral("Transistor/SOT-223.pff"), sot223);
    add(QStringLiteral("Transistor/DPAK.pff"), dpak);
    add(QStringLiteral("Transistor/TO-92.pff"), to92);
    add(QStringLiteral("Transistor/TO-220_Vertical.pff"), [] { return to220(false); });
    add(QStringLiteral("Transistor/TO-220_Horizontal.pff"), [] { return to220(true); });
    for (int pins = 4; pins <= 40; pins += 2)
        for (double row : {7.62, 15.24})
            add(QStringLiteral("DIP/DIP-%1_%2mm.pff").arg(pins).arg(row, 0, 'f', 2),
                [=] { return dip(pins, row); });
    // SOIC: narrow (3.9 mm body, 6.0 mm span) and wide (7.5 mm body, 10.3 mm span).
    struct so {
        int pins;
        bool wide;
        double length;
    };
    for (const so &s :
         {so{8, false, 4.9}, so{14, false, 8.65}, so{16, false, 9.9}, so{16, true, 10.3},
          so{18, true, 11.55}, so{20, true, 12.8}, so{24, true, 15.4}, so{28, true, 17.9}})
        add(QStringLiteral("SOIC/SOIC-%1%2.pff").arg(s.pins).arg(s.wide && s.pins == 16 ? "W" : ""),
            [=] {
                return dual_row(s.pins, 1.27, s.wide ? 10.3 : 6.0, 0.835, 0.42, s.length,
                                s.wide ? 7.5 : 3.9);
            });
    // TSSOP: 4.4 mm body, 6.4 mm span, 0.65 mm pitch.
    for (const so &s : {so{8, false, 3.0}, so{14, false, 5.0}, so{16, false, 5.0},
                        so{20, false, 6.5}, so{24, false, 7.8}, so{28, false, 9.7}})
        add(QStringLiteral("TSSOP/TSSOP-%1.pff").arg(s.pins),
            [=] { return dual_row(s.pins, 0.65, 6.4, 0.6, 0.25, s.length, 4.4); });
    for (int rows : {1, 2})
        for (int n = 1; n <= 40; ++n)
            add(QStringLiteral("Header/Header_%1x%2.pff").arg(rows).arg(two(n)),
                [=] { return header(rows, n); });
    for (bool diode : {false, true})
        for (double pitch : {7.62, 10.16})
            add(QStringLiteral("THT/Axial_%1_%2mm.pff")
                    .arg(diode ? "D" : "R")
                    .arg(pitch, 0, 'f', 2),
                [=] { return axial(diode, pitch); });
    // Electrolytic capacitors: pitch with the usual body diameter for it.
    struct radial_size {
        double pitch, body;
    };
    for (const radial_size &r :
         {radial_size{2.0, 5.0}, radial_size{2.5, 6.3}, radial_size{5.0, 10.0}})
        add(QStringLiteral("THT/Radial_CP_%1mm.pff").arg(r.pitch, 0, 'f', 1),
            [=] { return radial(QStringLiteral("C"), r.body, r.pitch, 0.8, 1.6, true); });
    add(QStringLiteral("THT/LED_3mm.pff"),
        [] { return radial(QStringLiteral("D"), 3.0, 2.54, 0.9, 1.8, false); });
    add(QStringLiteral("THT/LED_5mm.pff"),
        [] { return radial(QStringLiteral("D"), 5.0, 2.54, 0.9, 1.8, false); });
    add(QStringLiteral("THT/HC-49.pff"), hc49);
    add(QStringLiteral("Mechanical/MountingHole_M2.pff"), [] { return mounting_hole(2.2, 4.0); });
    add(QStringLiteral("Mechanical/MountingHole_M2.5.pff"), [] { return mounting_hole(2.7, 5.0); });
    add(QStringLiteral("Mechanical/MountingHole_M3.pff"), [] { return mounting_hole(3.2, 6.0); });
    add(QStringLiteral("Mechanical/TestPoint_SMD_1.5mm.pff"), [] { return test_point(false); });
    add(QStringLiteral("Mechanical/TestPoint_THT_1.0mm.pff"), [] { return test_point(true); });
    return files;
}
