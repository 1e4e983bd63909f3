/*
 * Reads text made of nested parentheses, words and quoted strings into a tree of nodes, and
 * answers lookups on that tree. parse() empties the root and starts the parser, whose methods
 * advance one shared position and line count. A failure leaves its message in problem and returns
 * false through all levels to run(), which reports it with the current line. The lookups answer a
 * missing or unsuitable item with an empty text, null, 0 or false.
 */
#include "io/sexpr_reader.h"

#include <QCoreApplication>

QByteArray sexpr::head() const {
    if (!is_list || items.empty() || items.front().is_list)
        return QByteArray();
    return items.front().text;
}

// Looks at direct children only and returns the first match. The pointer leads into this node's
// items, so it holds only while they stay unchanged.
const sexpr *sexpr::find(const char *name) const {
    for (const sexpr &item : items) {
        if (item.is_list && item.head() == name)
            return &item;
    }
    return nullptr;
}

// The head has index 0, so in (at 1.5 2) atom(1) is "1.5". An empty result can also be a quoted
// empty string.
QByteArray sexpr::atom(int index) const {
    if (index < 0 || size_t(index) >= items.size() || items[size_t(index)].is_list)
        return QByteArray();
    return items[size_t(index)].text;
}

// Only ok tells a real 0 from an item that is missing, a list or not a number.
double sexpr::number(int index, bool *ok) const {
    bool good = false;
    double value = 0;
    if (index >= 0 && size_t(index) < items.size() && !items[size_t(index)].is_list)
        value = items[size_t(index)].text.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? value : 0;
}

bool sexpr::has_atom(const char *word) const {
    // Starts after the head and passes over quoted text: (pin hide) has the atom "hide", (pin
    // "hide") has not.
    for (size_t i = 1; i < items.size(); ++i) {
        if (!items[i].is_list && !items[i].quoted && items[i].text == word)
            return true;
    }
    return false;
}

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("sexpr_reader", text);
}

class parser {
public:
    explicit parser(const QByteArray &t) : text(t) {}

    bool run(sexpr *root, QString *error, int *error_line) {
        skip_space();
        if (pos >= text.size() || text.at(pos) != '(')
            return fail(tr("the file does not start with \"(\""), error, error_line);
        if (!list(root, 1))
            return fail(problem, error, error_line);
        skip_space();
        if (pos < text.size())
            return fail(tr("text after the closing \")\""), error, error_line);
        return true;
    }

private:
    // A reference, not a copy: the text has to outlive the parser, as it does in parse().
    const QByteArray &text;
    int pos = 0;
    int line = 1;
    QString problem;

    bool fail(const QString &what, QString *error, int *error_line) {
        if (error)
            *error = what;
        if (error_line)
            *error_line = line;
        return false;
    }

    void skip_space() {
        while (pos < text.size()) {
            const char c = text.at(pos);
            // Only "\n" counts as a line end, so "\r\n" is one line.
            if (c == '\n')
                ++line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++pos;
        }
    }

    // At "(": reads the list up to its ")".
    bool list(sexpr *node, int depth) {
        // Each level is a recursive call, so the limit also bounds the stack that a deeply nested
        // file can use.
        if (depth > sexpr_reader::max_depth) {
            problem = tr("lists nested deeper than %1").arg(sexpr_reader::max_depth);
            return false;
        }
        node->is_list = true;
        node->line = line;
        ++pos;
        for (;;) {
            skip_space();
            if (pos >= text.size()) {
                problem = tr("the file ends inside a list opened on line %1").arg(node->line);
                return false;
            }
            const char c = text.at(pos);
            if (c == ')') {
                ++pos;
                return true;
            }
            node->items.emplace_back();
            // The reference stays good while the item is filled, because deeper calls add to the
            // item's own list, not to this one.
            sexpr &item = node->items.back();
            if (c == '(') {
                if (!list(&item, depth + 1))
                    return false;
            } else if (c == '"') {
                if (!string(&item))
                    return false;
            } else {
                item.line = line;
                const int start = pos;
                // The character that ends a word is not consumed: in "(a b)" the ")" after "b" is
                // left for the next round, which closes the list.
                while (pos < text.size()) {
                    const char a = text.at(pos);
                    if (a == '(' || a == ')' || a == '"' || a == ' ' || a == '\t' || a == '\n' ||
                        a == '\r')
                        break;
                    ++pos;
                }
                item.text = text.mid(start, pos - start);
            }
        }
    }

    bool string(sexpr *node) {
        node->quoted = true;
        node->line = line;
        const int opened = line;
        ++pos;
        QByteArray out;
        while (pos < text.size()) {
            char c = text.at(pos++);
            if (c == '"') {
                node->text = out;
                return true;
            }
            if (c == '\n')
                ++line;
            // An escaped quote does not end the string, and a backslash before other characters
            // than n and t just yields the character: two backslashes give one.
            if (c == '\\' && pos < text.size()) {
                c = text.at(pos++);
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
                else if (c == '\n')
                    ++line;
            }
            out.append(c);
        }
        // Goes back to the opening line, so that the error points at the string and not at the end
        // of the file.
        line = opened;
        problem = tr("a string opened on line %1 is not closed").arg(opened);
        return false;
    }
};

} // namespace

bool sexpr_reader::parse(const QByteArray &text, sexpr *root, QString *error, int *error_line) {
    *root = sexpr();
    return parser(text).run(root, error, error_line);
}
