#pragma once
// Drop-down lists of combo boxes that show every entry whole. A combo box's list is as wide as
// the box and elides what does not fit ("Sele…ects"); the status bar's boxes are narrower than
// their longest entries.

class QComboBox;

// Makes the box's list at least as wide as its widest entry; call after filling it.
void fit_list_to_entries(QComboBox *box);
