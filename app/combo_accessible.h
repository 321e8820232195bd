// Combo boxes as a screen reader names them. On Linux Qt names a combo box by the text it
// shows ("300", "PNG") and leaves its label to a relation, which a box without a visible
// label of its own lacks; the window's boxes are named by their accessible name instead,
// and what they show stays their value.
#pragma once

namespace lumetta::app {

// Makes every combo box whose object name starts with "组合框_" answer that way. Call it
// before such boxes are made: an interface, once made for a box, stays. Safe to call again.
void 安装组合框无障碍();

}  // namespace lumetta::app
