#pragma once
// The words a design-rule report is given to people in: how an object at fault is named and
// how many violations of each kind a check found. The editor's list and message and the command
// line use the same texts.

#include "check/design_rules.h"

#include <QString>

struct myObject;

// "pad 2 of R1 (net 3)", "wire (net 1)", "text \"GND\"", "groundplane \"GND\"".
QString rule_object_text(const myObject *object);
// "No violation found." or "3 violation(s) found: Clearance 1, Track width 2."
QString rule_summary(const rule_report &report);
