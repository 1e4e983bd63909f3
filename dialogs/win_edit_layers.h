#pragma once
// The "Layers" dialog of the document menu: the layer table in view mode over an "Ok" button.

#include <QDialog>

class My_Layers;
class myDocument;
struct typed_default_settings;

class win_edit_layers : public QDialog {
    Q_OBJECT
public:
    win_edit_layers(myDocument *document, const typed_default_settings *colours,
                    QWidget *parent = nullptr);
    My_Layers *table() const { return layers; }

private:
    My_Layers *layers;
};
