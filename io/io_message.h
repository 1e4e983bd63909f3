#pragma once
// A message for the user from the file reader or writer: the editor shows it in a warning box
// with this title, korvel-cli prints the text on stderr.

#include <QString>

struct io_message {
    QString title;
    QString text;
    bool empty() const { return text.isEmpty(); }
};
