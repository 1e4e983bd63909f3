#pragma once
// "Options": the language (English only for now), the direction of the y axis in shown
// coordinates, and how often open work is saved aside for recovery.

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSettings;
class QSpinBox;

// Store keys of the options.
extern const char *const option_y_axis_is_up;      // "y_axis_is_up", default true
extern const char *const option_autosave_interval; // "autosave_interval", seconds, default 60
constexpr int default_autosave_interval = 60;
constexpr int max_autosave_interval = 3600;

class win_options : public QDialog {
    Q_OBJECT
public:
    // Shows the options of `store`; "Ok" writes them there.
    win_options(QWidget *parent, QSettings &store);

    bool y_axis_is_up() const;
    int autosave_interval() const;

    QRadioButton *up_button() const { return up; }
    QRadioButton *down_button() const { return down; }
    QSpinBox *autosave_box() const { return autosave; }

public slots:
    void accept() override;

private:
    QSettings &settings_store;
    QComboBox *language;
    QRadioButton *up;
    QRadioButton *down;
    QSpinBox *autosave;
};
