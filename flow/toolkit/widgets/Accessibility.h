#pragma once

namespace toolkit {

// Makes assistive technology read the program's own controls as what they are: a spinner as a
// spin box reporting the number it shows (not the negated number its bar runs over), the tab
// control as a page tab list and its tabs as page tabs. Each such control calls this when made;
// the first call registers the descriptions with the toolkit, later calls do nothing.
void registerAccessibleControls();

}  // namespace toolkit
