#pragma once
// Checks a library folder (with its "SDT" symbol and "PCB" footprint trees) for what makes a
// part misbehave only later, when it is placed, wired or sent to a board house: pin ends off the
// wire grid, devices whose footprint is missing, unreadable or has other pad numbers, footprints
// without ident or value, with empty pads, drills as wide as their pads or an origin away from
// their pads, and two files of one name in one tree (the browser could not tell them apart).

#include <QString>
#include <QVector>

class default_settings;

struct library_finding {
    QString file; // relative to the checked folder, "/" between folders ("SDT/Passive/R.ssf")
    QString text;
};

class library_check {
public:
    // The wire grid of symbols: 0.1 inch.
    static constexpr int symbol_grid = 10000;

    // Checks FOLDER/SDT and FOLDER/PCB (either may be missing, not both: *error then says so
    // and the result is empty). Findings come in walk order, symbols first.
    static QVector<library_finding> check_folder(const QString &folder, QString *error);
};
