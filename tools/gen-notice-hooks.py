#!/usr/bin/env python3
"""Writes tests/notices/notice_hooks.h: for each toolkit class the notice
harness makes as Hooked<...> (the last template argument names it), a
mixin that overrides every hook a program may override on it, so that each
is a point of the harness:

    R Hook(args) override { R result = Base::Hook(args); Point("hook Class::Hook"); return result; }

The hooks are read from tools/check-notices.py --hooks-json (libclang over
the build's compile commands). A class's hooks are its virtuals and its
bases' that the toolkit declares, and those the platform declares that the
toolkit calls with virtual dispatch. Left out (see why_left_out): pure,
private, const, final and variadic ones; those that draw (a CDC parameter);
those that end the object (PostNcDestroy, DestroyWindow, OnFinalRelease: a
handler deleting it there is how it ends anyway); those that make, copy or
store it (the fixture makes it before the gesture); message and command
routing (WindowProc, OnWndMsg, OnCmdMsg, PreTranslateMessage, ...: a
program acts in the handlers they route to, whose notices are points
already); queries and setters that do not notify (Get*, Is*, Set*, ...: no
handler acts there) and hooks that answer a question (OnGet*); and
EXCLUDED.

usage: gen-notice-hooks.py --build DIR [--root DIR] [--hooks-json FILE] [--check]

--hooks-json reads the hooks from FILE instead of running the checker;
--check writes nothing and exits 1 when the header is not what it would
write (the ctest notice_hooks_current).
"""
import argparse
import collections
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

HEADER = 'tests/notices/notice_hooks.h'

# The object's end: a handler that deletes it there is how it ends.
ENDS = {'PostNcDestroy', 'DestroyWindow', 'OnFinalRelease'}
# Making, copying or storing the object: no notice, and the fixture makes
# it before the gesture.
MAKES = re.compile(r'^(Create\w*|PreCreateWindow|PreSubclassWindow|CopyFrom|Serialize|LoadState|SaveState)$')
# Message and command routing: every message passes it; a program acts in
# the handlers it routes to, whose notices are points already.
ROUTES = {'WindowProc', 'DefWindowProc', 'DefWindowProcA', 'DefWindowProcW', 'OnWndMsg', 'OnCmdMsg',
          'PreTranslateMessage', 'OnChildNotify', 'OnCommand', 'OnNotify'}
# A query (asks, changes nothing) or a setter (sets the object's own state
# as its caller asks, and the caller goes on with it): no handler acts
# there. Unless the checker finds that it notifies.
QUERY = re.compile(r'^(Get|Is|Has|Can|Calc|Compare|Find|HitTest)([A-Z0-9_]|$)')
SETTER = re.compile(r'^Set[A-Z]')
# A hook that answers a question (the image or text of an item, asked while
# a system control paints): a handler answers there and acts elsewhere.
ANSWER = re.compile(r'^OnGet[A-Z]')

# (class that declares it, name): why it is not overridden.
EXCLUDED = {
}


def hooked_classes(root, known):
    """The toolkit classes the harness's sources make hooked: the last
    argument of Hooked<...>, and the class given to the fixtures' makers that
    make it so (NewGuarded<Class>, GUARDED_RUNTIME_CLASS(Name, Class))."""
    names = set()
    for path in glob.glob(os.path.join(root, 'tests', 'notices', '*.cpp')) + \
            glob.glob(os.path.join(root, 'tests', 'notices', '*.h')):
        with open(path, errors='replace') as f:
            text = f.read()
        found = [re.split(r'[,<]', m.group(1))[-1] for m in re.finditer(r'\bHooked<([^;{}()]*?)>', text)]
        found += re.findall(r'\bNewGuarded<(\w+)>', text)
        found += re.findall(r'\bGUARDED_RUNTIME_CLASS\(\s*\w+\s*,\s*(\w+)\s*\)', text)
        names |= {n.strip() for n in found if n.strip() in known}
    return sorted(names)


def why_left_out(v):
    if v['pure']:
        return 'pure'
    if v['access'] == 'private':
        return 'private'
    if v['const']:
        return 'const'
    if v['final']:
        return 'final'
    if v['variadic']:
        return 'variadic'
    if v['draws']:
        return 'draws'
    if v['name'] in ENDS:
        return 'ends the object'
    if MAKES.match(v['name']):
        return 'makes, copies or stores the object'
    if v['name'] in ROUTES:
        return 'routes messages'
    if (QUERY.match(v['name']) and not v['hook']) or ANSWER.match(v['name']):
        return 'a query'
    if SETTER.match(v['name']) and not v['hook']:
        return 'a setter'
    if v['rooted_in'] != 'toolkit' and not v['called_by_toolkit']:
        return 'the platform calls it, not the toolkit'
    if 'type-parameter' in v['result'] or any('type-parameter' in p[0] for p in v['params']):
        return 'a template\'s'
    if (v['declared_in'], v['name']) in EXCLUDED:
        return EXCLUDED[(v['declared_in'], v['name'])]
    return None


def type_text(spelling):
    # A function pointer's spelling does not read as a declaration's type.
    return 'HookType<%s>' % spelling if '(' in spelling or '[' in spelling else spelling


def override_text(v, hidden):
    params = ', '.join('%s a%d' % (type_text(p[0]), i) for i, p in enumerate(v['params']))
    args = ', '.join(('static_cast<%s>(a%d)' % (p[0], i)) if p[0].endswith('&&') else 'a%d' % i
                     for i, p in enumerate(v['params']))
    label = 'hook %s::%s' % (v['declared_in'], v['name'])
    # A class between may declare the name again (another overload), which
    # hides this one from TBase::.
    callee = 'this->%s::%s' % (v['declared_in'], v['name']) if hidden else 'TBase::' + v['name']
    head = '%s %s(%s)%s override' % (type_text(v['result']), v['name'], params, ' noexcept' if v['noexcept'] else '')
    if v['result'] == 'void':
        body = '%s(%s);\n            Point("%s");' % (callee, args, label)
    else:
        body = '%s result = %s(%s);\n            Point("%s");\n            return result;' % (
            type_text(v['result']), callee, args, label)
    return '        %s\n        {\n            %s\n        }\n' % (head, body)


def header_text(hooks, classes):
    out = ['// Generated by tools/gen-notice-hooks.py from the checker\'s hooks (tools/check-notices.py',
           '// --hooks-json): do not edit. Each mixin overrides every hook of its class so that the',
           '// hook\'s return into the toolkit is a point of the harness.',
           '#pragma once',
           '']
    out += sorted({'#include "%s"' % os.path.basename(hooks[name]['file']) for name in classes})
    out += ['', 'namespace notice_harness {', '']
    for name in classes:
        entry = hooks[name]
        kept = [v for v in entry['virtuals'] if why_left_out(v) is None]
        declarers = collections.defaultdict(set)
        for v in entry['virtuals']:
            declarers[v['name']].add(v['declared_in'])
        out.append('// %s (%s): %d hooks' % (name, entry['file'], len(kept)))
        out.append('template <>')
        out.append('struct HookMixin<%s>' % name)
        out.append('{')
        out.append('    template <class TBase>')
        out.append('    class On : public TBase')
        out.append('    {')
        out.append('    public:')
        out.append('        using TBase::TBase;')
        out.append('')
        for access in ('public', 'protected'):
            chunk = [override_text(v, len(declarers[v['name']]) > 1) for v in kept if v['access'] == access]
            if not chunk:
                continue
            if access == 'protected':
                out.append('    protected:')
            out.append('\n'.join(chunk))
        out.append('    };')
        out.append('};')
        out.append('')
    out.append('}  // namespace notice_harness')
    return '\n'.join(out) + '\n'


def read_hooks(args, root):
    if args.hooks_json:
        with open(args.hooks_json) as f:
            return json.load(f)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'hooks.json')
        checker = os.path.join(root, 'tools', 'check-notices.py')
        done = subprocess.run([sys.executable, checker, '--build', args.build, '--root', root, '--jobs',
                               str(args.jobs), '--hooks-json', path], stdout=subprocess.DEVNULL)
        if not os.path.exists(path):
            print('gen-notice-hooks: the checker wrote no hooks (exit %d)' % done.returncode, file=sys.stderr)
            return None
        with open(path) as f:
            return json.load(f)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--build')
    ap.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument('--hooks-json')
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--list', action='store_true', help='print what each class leaves out and why')
    args = ap.parse_args()
    if not args.build and not args.hooks_json:
        ap.error('--build or --hooks-json')
    root = os.path.abspath(args.root)
    hooks = read_hooks(args, root)
    if hooks is None:
        return 2
    known = {n for n, e in hooks.items() if e['file'].startswith('toolkit' + os.sep) and e['file'].endswith('.h')}
    classes = hooked_classes(root, known)
    if args.list:
        for name in classes:
            for v in hooks[name]['virtuals']:
                print('%s: %s::%s: %s' % (name, v['declared_in'], v['name'], why_left_out(v) or 'hooked'))
    text = header_text(hooks, classes)
    path = os.path.join(root, HEADER)
    current = open(path).read() if os.path.exists(path) else ''
    if args.check:
        if current != text:
            print('%s is not what the toolkit\'s hooks make: run tools/gen-notice-hooks.py --build %s' % (
                HEADER, args.build or 'build/x86_64'))
            return 1
        print('%s: %d classes, current' % (HEADER, len(classes)))
        return 0
    if current != text:
        with open(path, 'w') as f:
            f.write(text)
    print('%s: %d classes' % (HEADER, len(classes)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
