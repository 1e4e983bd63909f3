#pragma once
// "Library Info": the symbol, footprint and font folders the program reads, each with a button
// that opens it in the desktop's file browser. The folders cannot be changed here.

#include <QDialog>

class win_library_info : public QDialog {
    Q_OBJECT
public:
    win_library_info(const QString &symbols, const QString &footprints, const QString &font,
                     QWidget *parent = nullptr);
};
