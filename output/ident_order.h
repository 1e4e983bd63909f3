#pragma once
// The order people expect of component idents: runs of digits compare as numbers, so that R9
// comes before R10 and C2 before C10.

#include <QString>

bool ident_less(const QString &a, const QString &b);
