#!/usr/bin/env python3
"""Lists the places in toolkit/ that send a notice or a command, or call an
overridable hook, by hand instead of through RAZPSendNotice / RAZPNotify
(toolkit/core/RAZPNotify.h).

usage: list-raw-notices.py [--all] [--check] [ROOT]

A place left by hand carries a comment "last act: <why it is safe>" on its own
line or on one of the two lines above it (the notice is the last thing the
caller does, the receiver is the caller's own child that cannot destroy it,
...). Such places are listed only with --all. With --check the exit code is 1
when an unmarked place is found.

What counts as a notice: a sent (not posted) WM_COMMAND, WM_NOTIFY,
WM_SETMESSAGESTRING (the prompt a bar hands its frame) or registered toolkit
message (RAZ..., g_razp...), a command routed with OnCmdMsg, and a call of a
hook named in tools/notice-hooks.txt.
"""
import os
import re
import sys

MESSAGE = r'(?:WM_COMMAND|WM_NOTIFY|WM_SETMESSAGESTRING|RAZ\w+|g_razp\w+)'
PATTERNS = [
    re.compile(r'SendMessage[AW]?\s*\(\s*(?:[^,()]+,\s*)?' + MESSAGE + r'\b'),
    re.compile(r'\bOnCmdMsg\s*\('),
]
MARK = re.compile(r'last act:')
GUARDED = re.compile(r'\bRAZP(?:SendNotice|Notify)\s*\(')
# An override's own declaration or definition is not a call.
DECLARATION = re.compile(r'^\s*(?:virtual\s+)?BOOL\s+[\w:]*OnCmdMsg\s*\(')


def load_hooks(root):
    path = os.path.join(root, 'tools', 'notice-hooks.txt')
    names = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.split('#', 1)[0].strip()
                if line:
                    names.append(line)
    if not names:
        return None
    return re.compile(r'(?:->|\.)\s*(?:' + '|'.join(map(re.escape, names)) + r')\s*\(')


def main():
    args = sys.argv[1:]
    show_all = '--all' in args
    check = '--check' in args
    rest = [a for a in args if not a.startswith('--')]
    root = rest[0] if rest else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    hooks = load_hooks(root)
    patterns = PATTERNS + ([hooks] if hooks else [])
    unmarked = 0
    for base, _, files in sorted(os.walk(os.path.join(root, 'toolkit'))):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')) or name.startswith('RAZPNotify.'):
                continue
            path = os.path.join(base, name)
            with open(path, errors='replace') as f:
                lines = f.readlines()
            for i, line in enumerate(lines):
                code = line.split('//', 1)[0]
                notice = any(p.search(code) for p in patterns)
                if not notice or DECLARATION.search(code):
                    continue
                window = ''.join(lines[max(0, i - 3):i + 1])
                if GUARDED.search(window):
                    continue
                marked = any(MARK.search(l) for l in lines[max(0, i - 2):i + 1])
                if marked and not show_all:
                    continue
                unmarked += not marked
                rel = os.path.relpath(path, root)
                print('%s:%d:%s %s' % (rel, i + 1, ' [marked]' if marked else '', line.strip()))
    if check and unmarked:
        print('%d place(s) notify by hand without a "last act:" reason' % unmarked, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
