#!/bin/sh
# Runs a program on a bare X server (xvfb-run): with no window manager the
# window manager's atoms do not exist yet, and the toolkit's windows would be
# refused for naming them. Interning them first is what a window manager's
# start would do. The server must keep them: xvfb-run -s "... -noreset".
set -e
for atom in \
    WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_CHANGE_STATE WM_STATE _NET_WM_PING \
    _NET_WM_USER_TIME _NET_ACTIVE_WINDOW _NET_WM_PID _NET_WM_WINDOW_TYPE \
    _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_WINDOW_TYPE_COMBO _NET_WM_STATE _NET_WM_STATE_HIDDEN \
    _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_MAXIMIZED_VERT \
    _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_RESIZE _NET_WM_ACTION_FULLSCREEN \
    _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_CLOSE _NET_WM_ICON _NET_FRAME_EXTENTS _NET_WORKAREA \
    _MOTIF_WM_HINTS _WIN_HINTS KWM_WIN_DECORATION _KDE_NET_WM_WINDOW_TYPE_OVERRIDE XdndAware \
    XdndEnter XdndLeave XdndPosition XdndStatus XdndDrop XdndFinished XdndSelection \
    XdndTypeList XdndActionList XdndActionCopy XdndActionPrivate XdndActionDescription \
    XdndActionMove XdndActionLink XdndActionAsk _XEMBED _XEMBED_INFO UTF8_STRING CLIPBOARD \
    TARGETS text/plain text/uri-list
do
    xprop -root -f QORBIT_WINDOW_ATOM 32a -set QORBIT_WINDOW_ATOM "$atom"
done
exec "$@"
