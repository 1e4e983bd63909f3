#pragma once
// A small file system that can be filled up, for tests of writes that fail with "No space left
// on device": a tmpfs mounted below the test's temporary folder. Mounting needs root (as in CI);
// elsewhere mounted() is false and why_not() says why, for QSKIP.

#include <QString>

namespace korvel_test {

class full_disk {
public:
    full_disk();
    ~full_disk();
    full_disk(const full_disk &) = delete;
    full_disk &operator=(const full_disk &) = delete;

    bool mounted() const { return mounted_; }
    QString why_not() const { return why_not_; }
    QString path() const { return path_; }

    // Takes all the free space but `keep` bytes (rounded down to whole pages).
    void fill(qint64 keep = 0);

private:
    QString path_;
    QString why_not_;
    bool mounted_ = false;
};

} // namespace korvel_test
