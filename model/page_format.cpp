/*
 * Looks up page formats in one constant table by index, exact name or exact size. The indexes
 * returned by the two searches are positions in that table and can be passed to page_format_at. A
 * failed search gives -1, which page_format_at turns into A4.
 */
#include "model/page_format.h"

namespace {

// Metric sizes are millimetres times 3937: A4 is 297 * 3937 = 1169289 by 210 * 3937 = 826770. The
// row order matters, because the fallback index 3 must stay A4 and Ledger, listed before Tabloid
// with the same size, wins a search by size.
const page_format formats[page_format_count] = {
    {"A1", 3311017, 2338578, QPageSize::A1, true},
    {"A2", 2338578, 1653540, QPageSize::A2, true},
    {"A3", 1653540, 1169289, QPageSize::A3, true},
    {"A4", 1169289, 826770, QPageSize::A4, true},
    {"A5", 826770, 582676, QPageSize::A5, true},
    {"A6", 582676, 413385, QPageSize::A6, true},
    {"A7", 413385, 291338, QPageSize::A7, true},
    {"B3", 2027555, 1433068, QPageSize::B3, true},
    {"B4", 1433068, 1011809, QPageSize::B4, true},
    {"B5", 1011809, 716534, QPageSize::B5, true},
    {"B6", 716534, 503936, QPageSize::B6, true},
    {"B7", 503936, 358267, QPageSize::B7, true},
    {"B8", 358267, 251968, QPageSize::B8, true},
    {"C5E", 901573, 641731, QPageSize::C5E, true},
    {"Comm10E", 948817, 413385, QPageSize::Comm10E, true},
    {"DLE", 866140, 433070, QPageSize::DLE, true},
    {"Executive", 1000000, 750000, QPageSize::Executive, false},
    {"Folio", 1299210, 826770, QPageSize::Folio, true},
    {"Ledger", 1700784, 1098423, QPageSize::Ledger, true},
    {"Legal", 1400000, 850000, QPageSize::Legal, false},
    {"Letter", 1100000, 850000, QPageSize::Letter, false},
    {"Tabloid", 1700784, 1098423, QPageSize::Tabloid, true},
    {"Custom (mm)", 1169289, 826770, QPageSize::Custom, true},
    {"Custom (inch)", 1100000, 850000, QPageSize::Custom, false},
};

} // namespace

const page_format &page_format_at(int index) {
    if (index < 0 || index >= page_format_count)
        index = 3; // A4
    return formats[index];
}

int page_format_from_name(const QString &name) {
    for (int i = 0; i < page_format_count; ++i) {
        if (name == QLatin1String(formats[i].name))
            return i;
    }
    return -1;
}

int page_format_from_size(qint32 width, qint32 height) {
    for (int i = 0; i < page_format_count; ++i) {
        // Custom rows repeat the A4 and Letter sizes and are skipped. The long side must be passed
        // as width; swapped values find nothing.
        if (formats[i].page_size != QPageSize::Custom && formats[i].width == width &&
            formats[i].height == height)
            return i;
    }
    return -1;
}
