#include "app/cli/cli_command.h"

#include <cstdio>
#include <vector>

namespace cli {

static std::vector<command> &registry() {
    static std::vector<command> list;
    return list;
}

void register_command(const command &c) {
    registry().push_back(c);
}

const std::vector<command> &commands() {
    return registry();
}

void out(const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void err(const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace cli
