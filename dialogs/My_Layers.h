#pragma once
// The table of the ten board layers with their per-document switches. In view mode ('V') a
// click on the pen column makes a layer active and a click on the eye column shows or hides
// it; in print mode ('P') and Gerber mode ('G') a click on the icon column toggles whether the
// layer is printed or written to Gerber.

#include <QTableWidget>

class myDocument;
struct typed_default_settings;

class My_Layers : public QTableWidget {
    Q_OBJECT
public:
    explicit My_Layers(QWidget *parent = nullptr);

    // 'V', 'P' or 'G'; set before fill().
    char mode = 'V';
    // The document whose switches the table shows and changes.
    void set_document(myDocument *document) { doc = document; }
    // The layer colours of the icons.
    void set_colours(const typed_default_settings *colours) { settings = colours; }
    myDocument *document() const { return doc; }

    // Clears the table and fills one row per board layer for the mode.
    void fill();
    // The height that shows every row.
    int content_height() const;
    // The layer a row shows.
    int row_layer(int row) const { return row_layers.value(row, -1); }

signals:
    // A switch changed: the owner repaints the view (and refreshes its status bar).
    void layers_changed();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    myDocument *doc = nullptr;
    const typed_default_settings *settings = nullptr;
    QList<int> row_layers;

    void make_active(int row);
    void toggle_visible(int row);
    void toggle_flag(int row);
    static QIcon layer_icon(int layer, const QColor &colour, int size);
};
