#pragma once
// "Print" and "Print to PDF" of a sheet, board, symbol or footprint: the printer (or PDF page
// setup), the scale (sheets and symbols are fitted, boards printed at real, double or half
// size), the board's orientation, offset, mirror and printable layers, and the colour mode.
// The pages are drawn by the print code of output/, with its own transform and a copy of the
// colours, so the document's view and the colours in use never change.

#include "model/default_settings.h"
#include "output/paint_options.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPrinter;
class QRadioButton;
class QCheckBox;
class My_Layers;
class layout_length;
class myDocument;

class win_print : public QDialog {
    Q_OBJECT
public:
    // `printer` is the paper printer, or for PDF the printer object that keeps the PDF page
    // setup; both outlive the dialog. `project`: a project is open (sheets are fitted to the
    // paper); `unit` is the display unit of the offsets when the page matches no format.
    win_print(QWidget *parent, QPrinter *printer, bool pdf, myDocument *document, bool project,
              const typed_default_settings &settings, const paint_options &options, int unit);

    // The PDF save dialog with its overwrite question: the chosen path, empty when cancelled.
    std::function<QString()> choose_pdf_path;
    // The toolkit's printer dialog of "Print Setup" for paper: true when accepted.
    std::function<bool(QPrinter *)> run_printer_dialog;

    bool is_pdf() const { return pdf; }
    // The fit factor of sheets and symbols, the chosen scale of boards.
    double scale_factor() const { return scale; }
    bool landscape_flag() const { return landscape; }
    char colour_mode() const { return mode; }
    layout_length *offset_x_entry() const { return offset_x; }
    layout_length *offset_y_entry() const { return offset_y; }
    My_Layers *layer_table() const { return layers; }
    QString destination_format() const;

public slots:
    void printer_dialog();
    void change_page_orientation(bool checked);
    void change_pcb_scale(bool checked);
    void change_colormode(bool checked);
    void accept() override;

private:
    QPrinter *printer;
    bool pdf;
    myDocument *doc;
    bool project;
    const typed_default_settings &settings;
    paint_options options;

    double scale = 1.0;
    bool landscape = false;
    bool mirror = false;
    char mode = 'B';

    QLabel *printer_label = nullptr;
    QLabel *fit_label = nullptr;
    QLabel *destination_label = nullptr;
    QLabel *orientation_picture = nullptr;
    QRadioButton *portrait_button = nullptr;
    QRadioButton *landscape_button = nullptr;
    QRadioButton *scale_buttons[3] = {};
    QRadioButton *colour_buttons[3] = {};
    QCheckBox *mirror_box = nullptr;
    layout_length *offset_x = nullptr;
    layout_length *offset_y = nullptr;
    My_Layers *layers = nullptr;

    bool board() const;
    void refresh_labels();
    void pdf_page_setup();
    bool print_to_pdf(const QString &path);
    bool print_to_paper();
};
