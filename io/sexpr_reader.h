#pragma once
// A small reader of s-expressions as the KiCad library files write them: lists in parentheses
// of atoms (bare words and numbers) and double-quoted strings with backslash escapes. Every
// node keeps its line, so that a caller can say where a file is wrong. Nesting is bounded, so
// that no file can exhaust the stack.

#include <QByteArray>
#include <QString>
#include <vector>

struct sexpr {
    bool is_list = false;
    bool quoted = false; // an atom written as a string
    int line = 0;
    QByteArray text;          // an atom's text (a string without its quotes and escapes)
    std::vector<sexpr> items; // a list's items

    // The first item of a list when it is an atom ("footprint" of (footprint ...)).
    QByteArray head() const;
    // The first list item whose head is `name`, or null.
    const sexpr *find(const char *name) const;
    // The atom at `index` (empty when it is missing or a list).
    QByteArray atom(int index) const;
    QString string(int index) const { return QString::fromUtf8(atom(index)); }
    // The atom at `index` as a number; *ok false when it is missing or not a number.
    double number(int index, bool *ok = nullptr) const;
    // Whether an atom equal to `word` follows the head (flags such as "hide").
    bool has_atom(const char *word) const;
};

class sexpr_reader {
public:
    static constexpr int max_depth = 100;

    // Parses the whole text as one top-level list. On failure *error says what is wrong and
    // *error_line where (1-based).
    static bool parse(const QByteArray &text, sexpr *root, QString *error, int *error_line);
};
