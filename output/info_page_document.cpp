#include "output/info_page_document.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextOption>
#include <QVariant>

QVariant info_page_document::loadResource(int type, const QUrl &) {
    // The toolkit's picture handler reads a picture's file by its name itself when the document
    // gives no picture: an empty, transparent picture stops that.
    if (type == QTextDocument::ImageResource) {
        QImage none(1, 1, QImage::Format_ARGB32);
        none.fill(Qt::transparent);
        return none;
    }
    return QVariant();
}

bool has_long_word(const QString &text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > long_word_limit)
            return true;
    }
    return false;
}

void bound_print_layout(QTextDocument &document) {
    if (has_long_word(document.toPlainText())) {
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAnywhere);
        document.setDefaultTextOption(option);
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= print_paragraph_limit)
            continue;
        // Cut after the last space within the limit, or at the limit inside a long word; the
        // rest becomes the next block, which the loop then looks at.
        const QString text = block.text();
        int cut = print_paragraph_limit;
        for (int i = print_paragraph_limit; i > print_paragraph_limit / 2; --i) {
            if (text.at(i - 1).isSpace()) {
                cut = i;
                break;
            }
        }
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + cut);
        QTextBlockFormat format = block.blockFormat();
        const QTextBlockFormat whole = format;
        format.setBottomMargin(0);
        cursor.setBlockFormat(format);
        cursor.insertBlock();
        QTextBlockFormat rest = whole;
        rest.setTopMargin(0);
        rest.setTextIndent(0);
        if (const QTextList *list = block.textList()) {
            // A continuation, not a new item: no bullet or number, the item's indent.
            rest.setObjectIndex(-1);
            rest.setIndent(list->format().indent());
        }
        cursor.setBlockFormat(rest);
        block = cursor.block().previous();
    }
}
