// The PDF of an information page of a given number of characters (a million by default): plain
// text in paragraphs of a thousand characters, the baseline measured in the same run, against
// one paragraph of words, one unbroken word, and the same in the editor's text widget (shown and
// scrolled to the end). A hostile page must cost about what ordinary text of its length costs:
// each figure is printed beside its goal, "over goal" when it misses.
//
//   bench_info_page [characters] [repeats]

#include "bench/bench_common.h"
#include "output/document_print.h"
#include "output/info_page_document.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextEdit>
#include <cstdio>

namespace {

QString paragraphs(int n) {
    QString html;
    for (int done = 0; done < n; done += 1000)
        html += QStringLiteral("<p>") + QString(std::min(1000, n - done) - 1, QLatin1Char('a')) +
                QStringLiteral(" </p>");
    return html;
}

QString one_paragraph(int n) {
    QString text(n, QLatin1Char('a'));
    for (int i = 7; i < n; i += 8)
        text[i] = QLatin1Char(' ');
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString one_word(int n) {
    return QStringLiteral("<p>") + QString(n, QLatin1Char('a')) + QStringLiteral("</p>");
}

void print(const QString &html) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    QPainter painter(&writer);
    paint_rich_text_pages(painter, writer, html, true);
}

void edit(const QString &html) {
    QTextEdit editor;
    editor.setDocument(new info_page_document(&editor));
    editor.resize(800, 600);
    editor.setHtml(html);
    if (has_long_word(editor.toPlainText()))
        editor.setWordWrapMode(QTextOption::WrapAnywhere);
    editor.show();
    editor.grab();
    editor.moveCursor(QTextCursor::End);
    editor.grab();
}

void line(const char *what, double seconds, double baseline, double goal) {
    const double ratio = seconds / baseline;
    std::printf("  %-22s %8.3f s  %6.2f x the paragraphs (goal < %.0f x)%s\n", what, seconds, ratio,
                goal, ratio < goal ? "" : "  over goal");
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int n = bench_argument(argc, argv, 1, 1000000);
    const int repeats = bench_argument(argc, argv, 2, 1);
    std::printf("information page of %d characters\n", n);
    for (const bool pdf : {true, false}) {
        auto job = pdf ? print : edit;
        const double base = best_of(repeats, [&]() { job(paragraphs(n)); });
        std::printf("%s\n  %-22s %8.3f s\n", pdf ? "PDF" : "editor", "paragraphs", base);
        line("one paragraph of words", best_of(repeats, [&]() { job(one_paragraph(n)); }), base, 3);
        line("one word", best_of(repeats, [&]() { job(one_word(n)); }), base, 3);
    }
    return 0;
}
