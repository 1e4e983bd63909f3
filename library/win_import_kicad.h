#pragma once
// "Import KiCad Library...": turns a KiCad footprint library (a ".pretty" folder), a symbol
// library (".kicad_sym") or a folder holding several into files of the user's own library, and
// shows the import's log. The program's own library is never written to.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class win_import_kicad : public QDialog {
    Q_OBJECT
public:
    // `user_library`: the folder that receives SDT/<library> and PCB/<library>.
    explicit win_import_kicad(const QString &user_library, QWidget *parent = nullptr);

    QLineEdit *source_edit() const { return source; }
    QPushButton *import_button() const { return start; }
    QPlainTextEdit *log_view() const { return log; }
    QLabel *summary_line() const { return summary; }
    // Parts written by the imports of this dialog.
    int parts_written() const { return written; }

public slots:
    void choose_folder();
    void choose_file();
    void run_import();

private:
    QString target;
    QLineEdit *source;
    QPushButton *start;
    QPlainTextEdit *log;
    QLabel *summary;
    int written = 0;
};
