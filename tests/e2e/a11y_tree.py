"""Reads a running editor's window through its accessibility tree (AT-SPI), as a screen reader
would: the program is not asked anything it does not show its users.

Usage (with the accessibility bus that e2e_lib.sh's with_a11y_bus sets up):
  a11y_tree.py status PID TEXT [SECONDS]
      waits until one of the status bar's panels reads exactly TEXT; when none does within
      SECONDS (5 unless given), prints the panels' texts and exits with 1.
  a11y_tree.py progress PID shown|gone [SECONDS]
      waits until the status bar holds a progress bar (shown) or none (gone); exits with 1
      when it does not within SECONDS (60 unless given).
  a11y_tree.py label PID TEXT [SECONDS]
      waits until a label in any of the editor's windows reads exactly TEXT; when none does
      within SECONDS (5 unless given), prints the labels' texts and exits with 1.
  a11y_tree.py keys PID MENU ITEM...
      prints the access keys of a menu path in the menu bar, lowercase and space-separated
      (e.g. "f r e" for file > reopen with encoding > EUC-JP); exits with 1 when an entry on
      the path is missing or has no access key.
  a11y_tree.py press PID MENU ITEM...
      runs a menu entry's press action, as assistive technology does (an entry with a shortcut
      reports the shortcut, not its access key, so "keys" cannot reach it).
  a11y_tree.py items PID MENU...
      prints the entries of a menu of the menu bar (a path of entries for a submenu), one per
      line, a separator as "-".

Needs python3-gi and gir1.2-atspi-2.0, which only the system's own python3 sees.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def find_role(node, role):
    """The first node of the role under node, depth first."""
    for child in children(node):
        if child.get_role() == role:
            return child
        found = find_role(child, role)
        if found is not None:
            return found
    return None


def find_application(pid, seconds=10.0):
    """The editor's application node; it turns up once Qt has registered with the registry."""
    deadline = time.monotonic() + seconds
    while True:
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for app in children(desktop):
            try:
                if app.get_process_id() == pid:
                    # Texts are read anew on every look, never from what was seen before.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.Error:
                pass  # an application that went away meanwhile
        if time.monotonic() > deadline:
            sys.exit(f"no application with process id {pid} in the accessibility tree")
        time.sleep(0.05)


def status(pid, text, seconds):
    app = find_application(pid)
    deadline = time.monotonic() + seconds
    panels = []
    while True:
        app.clear_cache()
        try:
            bar = find_role(app, Atspi.Role.STATUS_BAR)
            panels = [child.get_name() for child in children(bar)] if bar is not None else []
        except GLib.Error as error:  # a slow answer: asked again until the time is up
            panels = [f"(no answer: {error.message})"]
        if text in panels:
            return 0
        if time.monotonic() > deadline:
            break
        time.sleep(0.05)
    print("the status bar's panels read:", file=sys.stderr)
    for panel in panels:
        print(f"  {panel!r}", file=sys.stderr)
    return 1


def names_of_role(node, role, out):
    """The names of every node of the role under node."""
    for child in children(node):
        if child.get_role() == role:
            out.append(child.get_name())
        names_of_role(child, role, out)
    return out


def label(pid, text, seconds):
    app = find_application(pid)
    deadline = time.monotonic() + seconds
    labels = []
    while True:
        app.clear_cache()
        try:
            labels = names_of_role(app, Atspi.Role.LABEL, [])
        except GLib.Error as error:  # a slow answer: asked again until the time is up
            labels = [f"(no answer: {error.message})"]
        if text in labels:
            return 0
        if time.monotonic() > deadline:
            break
        time.sleep(0.05)
    print("the labels read:", file=sys.stderr)
    for name in labels:
        print(f"  {name!r}", file=sys.stderr)
    return 1


def has_role_below(node, role):
    return find_role(node, role) is not None


def progress(pid, want, seconds):
    app = find_application(pid)
    deadline = time.monotonic() + seconds
    while True:
        app.clear_cache()
        try:
            bar = find_role(app, Atspi.Role.STATUS_BAR)
            shown = bar is not None and has_role_below(bar, Atspi.Role.PROGRESS_BAR)
            if shown == (want == "shown"):
                return 0
        except GLib.Error:
            pass  # a slow answer: asked again until the time is up
        if time.monotonic() > deadline:
            break
        time.sleep(0.05)
    print(f"the status bar's progress was not {want} within {seconds:g} s", file=sys.stderr)
    return 1


def access_key(item):
    """The letter of an item's key binding, e.g. "Alt+r" -> "r"; None when it has none."""
    for i in range(Atspi.Action.get_n_actions(item)):
        binding = Atspi.Action.get_key_binding(item, i)
        if binding:
            return binding.rsplit("+", 1)[-1].lower()
    return None


def keys(pid, path):
    app = find_application(pid)
    node = find_role(app, Atspi.Role.MENU_BAR)
    if node is None:
        sys.exit("the window has no menu bar")
    letters = []
    for name in path:
        # A submenu's entries hang under its popup menu, the menu bar's directly.
        candidates = [c for c in children(node) if c.get_role() == Atspi.Role.POPUP_MENU]
        scope = candidates[0] if candidates else node
        matches = [c for c in children(scope) if c.get_name() == name]
        if not matches:
            names = [c.get_name() for c in children(scope)]
            sys.exit(f"no menu entry {name!r} among {names}")
        node = matches[0]
        letter = access_key(node)
        if not letter:
            sys.exit(f"the menu entry {name!r} has no access key")
        letters.append(letter)
    print(" ".join(letters))
    return 0


def menu_scope(node):
    """Where a menu entry's own entries hang: under its popup menu, or directly."""
    candidates = [c for c in children(node) if c.get_role() == Atspi.Role.POPUP_MENU]
    return candidates[0] if candidates else node


def entry(pid, path):
    """The node of a menu path in the menu bar."""
    app = find_application(pid)
    node = find_role(app, Atspi.Role.MENU_BAR)
    if node is None:
        sys.exit("the window has no menu bar")
    for name in path:
        matches = [c for c in children(menu_scope(node)) if c.get_name() == name]
        if not matches:
            sys.exit(f"no menu entry {name!r}")
        node = matches[0]
    return node


def action_name(node, i):
    # The only name query this version of the library has, deprecated for a newer one.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return Atspi.Action.get_action_name(node, i)


def press(pid, path):
    node = entry(pid, path)
    for i in range(Atspi.Action.get_n_actions(node)):
        if action_name(node, i) in ("press", "Press", "click"):
            Atspi.Action.do_action(node, i)
            return 0
    names = [action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    sys.exit(f"the menu entry {path[-1]!r} has no press action among {names}")


def items(pid, path):
    node = entry(pid, path)
    for child in children(menu_scope(node)):
        print("-" if child.get_role() == Atspi.Role.SEPARATOR else child.get_name())
    return 0


def main(argv):
    # Milliseconds an application has to answer: a sanitizer build answers slowly.
    Atspi.set_timeout(10000, 15000)
    if len(argv) >= 4 and argv[1] == "status":
        return status(int(argv[2]), argv[3], float(argv[4]) if len(argv) > 4 else 5.0)
    if len(argv) >= 4 and argv[1] == "progress" and argv[3] in ("shown", "gone"):
        return progress(int(argv[2]), argv[3], float(argv[4]) if len(argv) > 4 else 60.0)
    if len(argv) >= 4 and argv[1] == "label":
        return label(int(argv[2]), argv[3], float(argv[4]) if len(argv) > 4 else 5.0)
    if len(argv) >= 4 and argv[1] == "keys":
        return keys(int(argv[2]), argv[3:])
    if len(argv) >= 5 and argv[1] == "press":
        return press(int(argv[2]), argv[3:])
    if len(argv) >= 4 and argv[1] == "items":
        return items(int(argv[2]), argv[3:])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
