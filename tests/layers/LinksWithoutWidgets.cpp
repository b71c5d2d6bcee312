// SPDX-License-Identifier: GPL-3.0-or-later
// Linked with every object of the libraries that must work without a widget toolkit, and with
// Qt Core and Qt SQL alone: a source there that uses Qt Gui or Qt Widgets fails this link.
int main() {
    return 0;
}
