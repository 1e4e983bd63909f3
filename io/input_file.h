#pragma once
// Reading a whole input file without trusting what its path names. The file is opened without
// waiting (a named pipe without a writer would block the open forever), refused unless it is a
// regular file, refused when it is longer than any file of its kind can be, and only then read,
// never past that length. A device such as /dev/zero, a pipe, /dev/stdin or an oversized file
// thus fails at once, with a reason the user can act on, instead of freezing the program or
// eating its memory.

#include <QByteArray>
#include <QString>

namespace input_file {

// Reads the whole of `path` into *bytes. Returns an empty text on success, otherwise the reason
// in the system's words ("No such file or directory") or in ours ("Not a regular file but a
// device").
QString read(const QString &path, qint64 max_size, QByteArray *bytes);

// Why a file of this mode (struct stat's st_mode) is not a regular file; empty when it is one.
QString not_regular_reason(unsigned mode);

} // namespace input_file
