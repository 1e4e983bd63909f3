#pragma once
// The page formats a sheet can take: name, size in internal units (width is the long side),
// the matching printer page size and the unit the format is defined in. A sheet stores only
// its width and height; the name is found again by size where a dialog needs it.

#include <QPageSize>
#include <QString>
#include <QtGlobal>

struct page_format {
    const char *name;
    qint32 width;
    qint32 height;
    QPageSize::PageSizeId page_size;
    bool defined_in_mm; // false: defined in inches
};

constexpr int page_format_count = 24;

// The table in menu order ("A1" ... "Custom (inch)").
const page_format &page_format_at(int index);
// Index of the format with that name, -1 when there is none.
int page_format_from_name(const QString &name);
// Index of the first non-custom format of exactly that size, -1 when there is none.
int page_format_from_size(qint32 width, qint32 height);
