// The command texts the library asks the host to run: procedures of the menu
// component, each spelt once here.
#pragma once

constexpr char kActiMenu[] = "_Trovane_ActiMenu(1)";
constexpr char kHideAllBands[] = "_Trovane_HideAllBands()";
// A frame click of the main window, and host events 9, 11 and 13.
constexpr char kHideAllBandsAtClick[] = "_Trovane_HideAllBands(1)";
// Host event 17.
constexpr char kHideAllBandsAtHostEvent[] = "_Trovane_HideAllBands(2)";
constexpr char kMoveScreen[] = "_Trovane_MoveScreen()";
constexpr char kResizeScreen[] = "_Trovane_ResizeScreen()";
constexpr char kActivateScreen[] = "_Trovane_ActivateScreen()";
constexpr char kChangeSystemColor[] = "_Trovane_ChangeSystemColor()";
constexpr char kMouseInParentWindow[] = "_Trovane_MouseInParentWindow()";
