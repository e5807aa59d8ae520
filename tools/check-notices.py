#!/usr/bin/env python3
"""Reads the toolkit and the platform layer as the compiler does (libclang,
over the build's compile_commands.json) and lists every place where the code
hands control to code a program may have written and then goes on:

  hook      a call, with virtual dispatch, of a member function a program
            may override (not final) that is an event hook (On<Name>, not
            const, drawing nothing) or whose own code, in any override of
            ours, notifies (calls such a hook, sends a message or calls a
            callback): "notifies in turn". Bare, on this, with -> or with .;
            calls in templates whose callee the compiler cannot yet name are
            taken by name.
            A call of a function of the toolkit whose own notice (any of
            these kinds) is left unguarded as its last act counts too: what
            follows the notice is its caller's.
  send      a message sent (SendMessage and its kin, any message number,
            under any name or variable) to a window that is not a window
            object the caller holds by value (its own child).
  callback  a call through a stored function pointer, member function
            pointer or std::function.

A place is listed when the function goes on after it: later code (the rest
of the statement, the statements after it, the enclosing loop) touches this
(a member, a member call), or a local or parameter that points to a window
or element (a polymorphic class of ours). Each listed place either runs
inside the guard (the call itself is in the lambda given to RAZPNotify, and
is the last thing that lambda does with such objects; RAZPNotify's answer is
used) or carries a comment "last act: <why>" on its line or one of the two
lines above.

Pointers that outlive a message: every member, static or global pointer to
a window or element (a polymorphic class of ours) says on its declaration
line or one of the two lines above whether its holder owns what it points
to ("owned: <how it ends>") or how it is kept when that ends ("kept: <the
live mark, the handle re-found, or who clears it>").

Input reads: every call of GetAsyncKeyState, GetCursorPos, GetCursorInfo or
GetPhysicalCursorPos carries "present state: <why>" (a timer that polls
hover, a tooltip's placement), since a message handler reads the state the
message was made in (GetKeyState, the message's point, GetMessagePos).

usage: check-notices.py --build DIR [--root DIR] [--jobs N] [--all] [--check]
                        [--pointers] [--hooks-json FILE] [--sample DIR]

--all lists guarded and marked places too; --check exits 1 when a place is
neither; --hooks-json writes, for every class of ours, the hooks a program
may override on it and every virtual it has (for the notice harness's
generated overrides, tools/gen-notice-hooks.py); --sample checks the files of
DIR (with the toolkit's flags) instead of the toolkit and prints what it
finds there.
"""
import argparse
import collections
import glob
import json
import multiprocessing
import os
import re
import shlex
import subprocess
import sys
import tempfile


def import_clang():
    try:
        import clang.cindex as cindex  # noqa: F401
    except ImportError:
        # Debian's python3-clang installs for the system's interpreter.
        for path in glob.glob('/usr/lib/python3/dist-packages'):
            sys.path.append(path)
        import clang.cindex as cindex
    if not cindex.Config.loaded:
        libs = sorted(glob.glob('/usr/lib/llvm-*/lib/libclang-*.so*') + glob.glob('/usr/lib/llvm-*/lib/libclang.so*'))
        if libs:
            cindex.Config.set_library_file(libs[-1])
    return cindex


ci = import_clang()
K = ci.CursorKind

SEND_NAMES = {'SendMessage', 'SendMessageA', 'SendMessageW', 'SendMessageTimeout', 'SendMessageTimeoutA',
              'SendMessageTimeoutW', 'SendNotifyMessage', 'SendNotifyMessageA', 'SendNotifyMessageW',
              'SendDlgItemMessage', 'SendDlgItemMessageA', 'SendDlgItemMessageW', 'SendMessageToDescendants'}
# A message that only asks the window for something it has (a query) changes
# nothing a handler could act on: the name says so.
QUERY_MESSAGE = re.compile(r'^[A-Z]+_(GET|HITTEST|SUBITEMHITTEST|FINDSTRING|FINDITEM|ORDERTOINDEX)[A-Z_]*$')
# What the system's MDI client window is asked to do for its children.
MDI_REQUEST = re.compile(r'^WM_MDI[A-Z]+$')
# A drawing request: its handler paints (into the DC it is given, or the
# window's own) or turns the window's redrawing off and on; it is no notice
# of anything the user did.
DRAWING_REQUEST = re.compile(r'^WM_(SETREDRAW|NCPAINT|PAINT|ERASEBKGND|PRINT|PRINTCLIENT|CTLCOLOR[A-Z]*)$')
INPUT_NAMES = {'GetAsyncKeyState', 'GetCursorPos', 'GetCursorInfo', 'GetPhysicalCursorPos'}
GUARD_CALLS = {'RAZPNotify', 'AfxNotify'}
LOOPS = {K.FOR_STMT, K.WHILE_STMT, K.DO_STMT, K.CXX_FOR_RANGE_STMT}
FUNCTIONS = {K.CXX_METHOD, K.CONSTRUCTOR, K.DESTRUCTOR, K.FUNCTION_DECL, K.FUNCTION_TEMPLATE, K.CONVERSION_FUNCTION}
HOOK_NAME = re.compile(r'^On[A-Z]')
LAST_ACT = 'last act:'
PRESENT_STATE = 'present state:'
# The guard's own code and the probe that tests install are not places.
SKIPPED_FILES = ('RAZPNotify.h', 'afxnotice.h', 'win_notice.cpp')


# ---------------------------------------------------------------- the build

def compiler_system_includes(compiler):
    try:
        out = subprocess.run([compiler, '-xc++', '-E', '-v', '-'], input='', capture_output=True, text=True).stderr
    except OSError:
        return []
    dirs, inside = [], False
    for line in out.splitlines():
        if line.startswith('#include <...> search starts here'):
            inside = True
        elif line.startswith('End of search list'):
            inside = False
        elif inside:
            dirs.append(os.path.normpath(line.strip()))
    return dirs


def expand_response_files(args, directory):
    out = []
    for a in args:
        if a.startswith('@'):
            path = os.path.join(directory, a[1:])
            try:
                with open(path) as f:
                    out += expand_response_files(shlex.split(f.read()), directory)
            except OSError:
                pass
        else:
            out.append(a)
    return out


def clang_flags(entry):
    """The flags libclang needs from one compile command, and the gcc
    precompiled header the command includes (libclang makes its own)."""
    args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    compiler = args[0]
    args = expand_response_files(args[1:], entry['directory'])
    flags, pch, i = [], None, 0
    while i < len(args):
        a = args[i]
        if a in ('-o', '-c') or a == entry['file']:
            i += 2 if a == '-o' else 1
            continue
        if a == '-include' and i + 1 < len(args):
            if 'cmake_pch' in args[i + 1]:
                pch = args[i + 1]
            else:
                flags += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(('-D', '-I', '-std=', '-U')) or a == '-isystem':
            flags.append(a)
            if a in ('-isystem', '-I', '-D') and i + 1 < len(args):
                flags.append(args[i + 1])
                i += 1
        i += 1
    return compiler, flags, pch


def common_flags(compiler, target):
    flags = ['-x', 'c++', '--target=' + target, '-Wno-everything', '-nostdinc++', '-nostdinc']
    resource = glob.glob('/usr/lib/llvm-*/lib/clang/*/include')
    # clang's own intrinsics headers first, then the cross compiler's.
    for d in sorted(resource)[-1:]:
        flags += ['-isystem', d]
    for d in compiler_system_includes(compiler):
        flags += ['-isystem', d]
    return flags


def toolkit_entries(build):
    with open(os.path.join(build, 'compile_commands.json')) as f:
        db = json.load(f)
    return [e for e in db
            if re.search(r'orvisk_(toolkit|platform)\.dir', e.get('command', '') + ' '.join(e.get('arguments', [])))
            and not e['file'].endswith('cmake_pch.hxx.cxx')]


# ------------------------------------------------------------ one TU's facts

class Facts:
    def __init__(self):
        self.methods = {}    # usr -> virtual method facts
        self.classes = {}    # class usr -> {name, bases, methods (usrs), file, polymorphic}
        self.calls = {}      # (file, line, col, callee) -> call facts
        self.direct = set()  # usrs of functions whose own code notifies
        self.system_entries = set()  # pointers loaded from a system library's exports
        self.pointers = {}   # (file, line, name) -> pointer member or global facts
        self.wrappers = set()  # names of functions that hand a parameter to RAZPNotify


def in_tree(path, root):
    return path is not None and path.startswith(root + os.sep) and (
        os.sep + 'toolkit' + os.sep in path[len(root):] or os.sep + 'platform' + os.sep in path[len(root):]
        or path.startswith(SAMPLE_ROOT or '\0'))


SAMPLE_ROOT = None


class Extractor:
    def __init__(self, root):
        self.root = root
        self.facts = Facts()
        self.lines = {}
        self.polymorphic_cache = {}

    def source_lines(self, path):
        if path not in self.lines:
            try:
                with open(path, errors='replace') as f:
                    self.lines[path] = f.read().splitlines()
            except OSError:
                self.lines[path] = []
        return self.lines[path]

    def marked(self, path, line, mark):
        lines = self.source_lines(path)
        return any(mark in lines[i] for i in range(max(0, line - 3), min(len(lines), line)))

    def ours(self, cursor):
        f = cursor.location.file
        return f is not None and in_tree(os.path.abspath(f.name), self.root)

    # Classes: a pointer to a polymorphic class of ours may be freed by a
    # handler; values and plain data may not.
    def polymorphic_record(self, t):
        t = t.get_canonical()
        if t.kind in (ci.TypeKind.POINTER, ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE):
            t = t.get_pointee().get_canonical()
        else:
            return False
        decl = t.get_declaration()
        if decl is None or decl.kind not in (K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE):
            return False
        usr = decl.get_usr()
        if usr in self.polymorphic_cache:
            return self.polymorphic_cache[usr]
        result = self.ours(decl) and self.has_virtual(decl, 0)
        self.polymorphic_cache[usr] = result
        return result

    def has_virtual(self, decl, depth):
        if depth > 20:
            return False
        definition = decl.get_definition() or decl
        for c in definition.get_children():
            if c.kind == K.CXX_METHOD and c.is_virtual_method():
                return True
            if c.kind == K.DESTRUCTOR and any(t.spelling == 'virtual' for t in c.get_tokens()):
                return True
            if c.kind == K.CXX_BASE_SPECIFIER:
                base = c.type.get_canonical().get_declaration()
                if base is not None and self.has_virtual(base, depth + 1):
                    return True
        return False

    # ---- declarations
    def note_class(self, c):
        usr = c.get_usr()
        if usr in self.facts.classes or not c.is_definition():
            return
        bases = []
        for b in c.get_children():
            if b.kind == K.CXX_BASE_SPECIFIER:
                decl = b.type.get_canonical().get_declaration()
                bases.append(decl.get_usr() if decl is not None else b.type.spelling)
        final = any(t.spelling == 'final' for t in list(c.get_tokens())[:8])
        self.facts.classes[usr] = dict(name=c.spelling, bases=bases, methods=[], final=final,
                                       file=os.path.relpath(c.location.file.name, self.root), line=c.location.line)

    def note_method(self, m):
        usr = m.get_usr()
        parent = m.semantic_parent
        cls = self.facts.classes.get(parent.get_usr())
        if cls is not None and usr not in cls['methods']:
            cls['methods'].append(usr)
        if usr in self.facts.methods:
            return
        params, qualified, canonical = [], [], []
        for a in m.get_arguments():
            params.append([a.type.spelling, a.spelling])
            qualified.append(qualified_spelling(a.type))
            canonical.append(a.type.get_canonical().spelling)
        tokens = [t.spelling for t in m.get_tokens()]
        head = tokens[:tokens.index('{')] if '{' in tokens else tokens
        self.facts.methods[usr] = dict(
            usr=usr, name=m.spelling, cls=parent.spelling, cls_usr=parent.get_usr(), const=m.is_const_method(),
            final='final' in head, pure=m.is_pure_virtual_method(),
            draws=any(re.search(r'\bCDC\b', p[0]) for p in params),
            result=m.result_type.spelling, params=params, noexcept='noexcept' in head,
            result_q=qualified_spelling(m.result_type), params_q=qualified, params_c=canonical,
            variadic=m.type.kind == ci.TypeKind.FUNCTIONPROTO and m.type.is_function_variadic(),
            access=m.access_specifier.name.lower(), overridden=overridden_usrs(m),
            file=os.path.relpath(m.location.file.name, self.root), line=m.location.line)

    # ---- the walk
    def visit(self, cursor, path):
        for c in cursor.get_children():
            f = c.location.file
            if f is not None and not in_tree(os.path.abspath(f.name), self.root):
                continue
            if f is not None and os.path.basename(f.name) in SKIPPED_FILES:
                continue
            k = c.kind
            if k in (K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE) and c.is_definition():
                self.note_class(c)
            elif k == K.CXX_METHOD and c.is_virtual_method():
                self.note_method(c)
            if k in (K.BINARY_OPERATOR, K.VAR_DECL):
                self.note_system_entry(c)
            if k == K.FIELD_DECL or (k == K.VAR_DECL and c.semantic_parent is not None and c.semantic_parent.kind in (
                    K.TRANSLATION_UNIT, K.NAMESPACE, K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE)):
                self.note_pointer(c)
            if k == K.CALL_EXPR:
                path.append(c)
                self.note_call(c, path)
                self.visit(c, path)
                path.pop()
                continue
            path.append(c)
            self.visit(c, path)
            path.pop()

    def note_system_entry(self, c):
        kids = list(c.get_children())
        if len(kids) < 1 or not any(d.kind == K.CALL_EXPR and 'GetProcAddress' in d.spelling
                                    for d in kids[-1].walk_preorder()):
            return
        if c.kind == K.VAR_DECL:
            self.facts.system_entries.add(c.get_usr())
            return
        if [t.spelling for t in c.get_tokens()][len(list(kids[0].get_tokens()))] != '=':
            return
        lhs = self.strip(kids[0])
        if lhs is not None and lhs.referenced is not None:
            self.facts.system_entries.add(lhs.referenced.get_usr())

    def note_pointer(self, c):
        """A member, static or global pointer to a window or element (a
        polymorphic class of ours) outlives the message that set it; its
        declaration says who owns what it points to or how it is kept."""
        t = c.type.get_canonical()
        if t.kind != ci.TypeKind.POINTER or not self.polymorphic_record(t):
            return
        file = os.path.relpath(os.path.abspath(c.location.file.name), self.root)
        key = (file, c.location.line, c.spelling)
        if key in self.facts.pointers:
            return
        lines = self.source_lines(c.location.file.name)
        text = ' '.join(lines[max(0, c.location.line - 3):c.location.line])
        mark = re.search(r'\b(owned|kept):', text)
        holder = c.semantic_parent.spelling if c.semantic_parent is not None else ''
        self.facts.pointers[key] = dict(file=file, line=c.location.line, name=c.spelling, holder=holder,
                                        type=c.type.spelling, mark=mark.group(1) if mark else None,
                                        static=c.kind == K.VAR_DECL)

    def enclosing(self, path):
        """The function the call belongs to, its index in the path, the
        guard lambda it runs in (or None), and the innermost lambda given as
        an argument to a call, with that call's callee (a function of ours
        that passes it on to RAZPNotify guards it too)."""
        guard = None
        lam = None
        for i in range(len(path) - 1, -1, -1):
            p = path[i]
            if p.kind == K.LAMBDA_EXPR:
                call = self.lambda_call(path, i)
                name = call is not None and (call.spelling or self.dependent_callee_name(call))
                if guard is None and name in GUARD_CALLS:
                    guard = i
                elif lam is None and name:
                    lam = (i, name)
            if p.kind in FUNCTIONS:
                return p, i, guard, lam
        return None, -1, guard, lam

    @staticmethod
    def lambda_call(path, i):
        for j in range(i - 1, -1, -1):
            p = path[j]
            if p.kind == K.CALL_EXPR:
                return p
            if p.kind != K.UNEXPOSED_EXPR:
                return None
        return None

    def note_wrapper(self, c, path):
        """A function that hands one of its parameters to RAZPNotify as the
        call to guard is a guard itself."""
        fn = next((p for p in reversed(path[:-1]) if p.kind in FUNCTIONS), None)
        if fn is None:
            return
        for arg in list(c.get_children())[1:]:
            x = self.strip(arg)
            if x is not None and x.kind == K.DECL_REF_EXPR and x.referenced is not None and \
                    x.referenced.kind == K.PARM_DECL:
                self.facts.wrappers.add(fn.spelling)

    def note_call(self, c, path):
        loc = c.location
        if loc.file is None:
            return
        if (c.spelling or self.dependent_callee_name(c) or '') in GUARD_CALLS:
            self.note_wrapper(c, path)
        fn, fn_index, guard_index, lam = self.enclosing(path)
        if fn is None:
            return
        kind, callee, name, virtual_call, h1 = self.classify(c)
        if kind is None:
            return
        file = os.path.relpath(os.path.abspath(loc.file.name), self.root)
        key = (file, loc.line, loc.column, name)
        if key in self.facts.calls:
            return
        fn_usr = fn.get_usr()
        if kind == 'method' and h1 and virtual_call and not self.receiver_is_object(c):
            self.facts.direct.add(fn_usr)  # sends and callbacks are added once their exemptions are known
        if kind == 'method' and virtual_call and fn.kind in (K.CONSTRUCTOR, K.DESTRUCTOR) and self.on_this(c):
            return  # dispatch in a constructor or destructor reaches no override of a program
        call = dict(file=file, line=loc.line, col=loc.column, kind=kind, callee=callee, name=name,
                    virtual=virtual_call, h1=h1, fn=fn_usr, fn_name=fn.spelling)
        if kind == 'input':
            call['marked'] = self.marked(loc.file.name, loc.line, PRESENT_STATE)
            self.facts.calls[key] = call
            return
        if kind == 'method' and not virtual_call:
            kind = call['kind'] = 'plain'  # notifies in turn when its own code notifies
        if kind == 'send':
            call['own_child'] = self.sends_to_own_child(c)
            call['query'] = self.sends_query(c)
        if kind in ('method', 'plain'):
            call['static_cls'] = self.receiver_class(c, fn)
            call['exact'] = self.receiver_is_object(c)
        boundary = guard_index if guard_index is not None else fn_index
        receiver = self.receiver_usr(c)
        call['guarded'] = guard_index is not None
        call['touch'] = self.touches_later(path, boundary, receiver)
        call['marked'] = self.marked(loc.file.name, loc.line, LAST_ACT)
        if guard_index is not None:
            call['answer_used'] = self.guard_answer_used(path, guard_index)
        elif lam is not None:
            # Guarded after all if the lambda's callee turns out to be a guard.
            call['wrapper'] = lam[1]
            call['touch_in_wrapper'] = self.touches_later(path, lam[0], receiver)
            call['answer_used'] = self.guard_answer_used(path, lam[0], any_call=True)
        self.facts.calls[key] = call

    def classify(self, c):
        r = c.referenced
        if r is not None and r.kind in (K.FUNCTION_DECL,) and r.spelling in INPUT_NAMES and not self.ours(r):
            return 'input', r.get_usr(), r.spelling, False, False
        if r is not None and r.spelling in SEND_NAMES and r.kind in (K.FUNCTION_DECL, K.CXX_METHOD):
            return 'send', r.get_usr(), r.spelling, False, False
        if r is not None and r.kind in (K.VAR_DECL, K.FIELD_DECL, K.PARM_DECL):
            t = r.type.get_canonical()
            spelling = t.spelling
            if t.kind == ci.TypeKind.POINTER and t.get_pointee().kind in (ci.TypeKind.FUNCTIONPROTO,
                                                                         ci.TypeKind.FUNCTIONNOPROTO):
                return 'callback', r.get_usr(), r.spelling, False, False
            if spelling.startswith('std::function<') or t.kind == ci.TypeKind.MEMBERPOINTER:
                return 'callback', r.get_usr(), r.spelling, False, False
            return None, None, None, False, False
        if r is not None and r.kind == K.CXX_METHOD:
            if r.spelling == 'operator()':
                obj = self.callee_object_type(c)
                if obj is not None and obj.startswith('std::function<'):
                    return 'callback', r.get_usr(), 'std::function', False, False
                return None, None, None, False, False
            virtual_call = r.is_virtual_method() and not self.qualified(c)
            h1 = (r.is_virtual_method() and not r.is_const_method() and bool(HOOK_NAME.match(r.spelling))
                  and not any(re.search(r'\bCDC\b', a.type.spelling) for a in r.get_arguments()))
            return 'method', r.get_usr(), r.spelling, virtual_call, h1
        if r is not None and r.kind in (K.FUNCTION_DECL, K.FUNCTION_TEMPLATE) and self.ours(r):
            return 'plain', r.get_usr(), r.spelling, False, False
        if r is None:
            # A member function pointer call ((p->*pfn)(...)), or a call in a
            # template whose callee depends on the template's arguments.
            toks = [t.spelling for t in c.get_tokens()]
            if '->*' in toks or '.*' in toks:
                return 'callback', None, '->*', False, False
            name = self.dependent_callee_name(c)
            if name:
                return 'dependent', None, name, True, bool(HOOK_NAME.match(name))
        return None, None, None, False, False

    @staticmethod
    def callee_object_type(c):
        kids = list(c.get_children())
        if not kids:
            return None
        for d in kids[0].walk_preorder():
            if d.kind in (K.DECL_REF_EXPR, K.MEMBER_REF_EXPR):
                return d.type.get_canonical().spelling
        return None

    @staticmethod
    def dependent_callee_name(c):
        kids = list(c.get_children())
        if not kids or kids[0].kind not in (K.MEMBER_REF_EXPR, K.UNEXPOSED_EXPR, K.OVERLOADED_DECL_REF, K.DECL_REF_EXPR):
            return None
        toks = [t.spelling for t in kids[0].get_tokens()]
        names = [t for t in toks if re.match(r'^[A-Za-z_]\w*$', t)]
        if not names:
            return None
        if len(toks) >= 2 and toks[-2] == '::':
            return None  # qualified: no dispatch
        return names[-1]

    @staticmethod
    def qualified(c):
        kids = list(c.get_children())
        if not kids:
            return False
        toks = [t.spelling for t in kids[0].get_tokens()]
        if c.spelling in toks:
            i = len(toks) - 1 - toks[::-1].index(c.spelling)
            return i > 0 and toks[i - 1] == '::'
        return False

    @staticmethod
    def on_this(c):
        kids = list(c.get_children())
        if not kids or kids[0].kind != K.MEMBER_REF_EXPR:
            return False
        base = list(kids[0].get_children())
        return not base or base[0].kind == K.CXX_THIS_EXPR

    @staticmethod
    def strip(e):
        while e is not None and e.kind in (K.UNEXPOSED_EXPR, K.PAREN_EXPR, K.CSTYLE_CAST_EXPR,
                                           K.CXX_STATIC_CAST_EXPR, K.CXX_REINTERPRET_CAST_EXPR,
                                           K.CXX_CONST_CAST_EXPR, K.CXX_FUNCTIONAL_CAST_EXPR):
            kids = [k for k in e.get_children() if k.kind != K.TYPE_REF]
            e = kids[-1] if kids else None
        return e

    def receiver_usr(self, c):
        kids = list(c.get_children())
        if not kids or kids[0].kind != K.MEMBER_REF_EXPR:
            return None
        base = list(kids[0].get_children())
        x = self.strip(base[0]) if base else None
        if x is not None and x.kind == K.DECL_REF_EXPR and x.referenced is not None:
            return x.referenced.get_usr()
        return None

    def sends_query(self, c):
        kids = list(c.get_children())
        member = bool(kids) and kids[0].kind == K.MEMBER_REF_EXPR
        args = kids[1:]
        name = c.spelling
        index = 0 if member else 1
        if name.startswith('SendDlgItemMessage'):
            index += 1
        if name == 'SendMessageToDescendants':
            index = 0
        if index >= len(args):
            return False
        text = self.source_text(args[index]).strip()
        return bool(QUERY_MESSAGE.match(text) or MDI_REQUEST.match(text) or DRAWING_REQUEST.match(text))

    def source_text(self, e):
        # Tokens of a macro's expansion are not listed; the extent's text is.
        start, end = e.extent.start, e.extent.end
        if start.file is None or start.line != end.line:
            return ' '.join(t.spelling for t in e.get_tokens())
        line = self.source_lines(start.file.name)[start.line - 1] if start.line - 1 < len(
            self.source_lines(start.file.name)) else ''
        return line[start.column - 1:end.column - 1]

    def receiver_is_object(self, c):
        """Whether the call is made on an object (a member or a local held by
        value, not through a pointer or reference): its class is the one
        declared, which no program derives from."""
        kids = list(c.get_children())
        if not kids or kids[0].kind != K.MEMBER_REF_EXPR:
            return False
        base = list(kids[0].get_children())
        x = self.strip(base[0]) if base else None
        if x is None or x.kind not in (K.MEMBER_REF_EXPR, K.DECL_REF_EXPR) or x.referenced is None:
            return False
        return x.referenced.kind in (K.FIELD_DECL, K.VAR_DECL) and \
            x.referenced.type.get_canonical().kind == ci.TypeKind.RECORD

    def receiver_class(self, c, fn):
        kids = list(c.get_children())
        if kids and kids[0].kind == K.MEMBER_REF_EXPR:
            base = list(kids[0].get_children())
            if base:
                t = base[0].type.get_canonical()
                if t.kind == ci.TypeKind.POINTER:
                    t = t.get_pointee().get_canonical()
                decl = t.get_declaration()
                return decl.get_usr() if decl is not None and decl.kind != K.NO_DECL_FOUND else None
        parent = fn.semantic_parent
        return parent.get_usr() if parent is not None else None

    def sends_to_own_child(self, c):
        """Whether the send goes to a window object the caller holds by value
        (m_wndList.SendMessage, ::SendMessage(m_wndList.m_hWnd, ...),
        GetDlgItem(...)->SendMessage)."""
        kids = list(c.get_children())
        target = None
        if kids and kids[0].kind == K.MEMBER_REF_EXPR and list(kids[0].get_children()):
            target = list(kids[0].get_children())[0]
        elif len(kids) > 1:
            target = kids[1]
        return target is not None and self.own_window_expr(target)

    def own_window_expr(self, e):
        e = self.strip(e)
        if e is None:
            return False
        if e.kind == K.CALL_EXPR:
            kids = list(e.get_children())
            if e.spelling in ('GetSafeHwnd', 'GetDlgItem') and kids and kids[0].kind == K.MEMBER_REF_EXPR:
                base = list(kids[0].get_children())
                if e.spelling == 'GetDlgItem':
                    return not base or base[0].kind == K.CXX_THIS_EXPR
                return bool(base) and self.own_window_expr(base[0])
            return False
        if e.kind == K.MEMBER_REF_EXPR:
            base = list(e.get_children())
            if e.spelling == 'm_hWnd' and base:
                return self.own_window_expr(base[0])
            field = e.referenced
            implicit = not base or self.strip(base[0]) is not None and self.strip(base[0]).kind == K.CXX_THIS_EXPR
            if implicit and field is not None and field.kind == K.FIELD_DECL:
                t = field.type.get_canonical()
                return t.kind == ci.TypeKind.RECORD and self.is_window_class(t.get_declaration(), 0)
        if e.kind == K.UNARY_OPERATOR:
            kids = list(e.get_children())
            return bool(kids) and self.own_window_expr(kids[0])
        return False

    def is_window_class(self, decl, depth):
        if decl is None or depth > 20:
            return False
        if decl.spelling == 'CWnd':
            return True
        definition = decl.get_definition() or decl
        for b in definition.get_children():
            if b.kind == K.CXX_BASE_SPECIFIER and self.is_window_class(b.type.get_canonical().get_declaration(),
                                                                       depth + 1):
                return True
        return False

    def touches_later(self, path, boundary, receiver):
        for node in later_nodes(path, boundary):
            if self.touches(node, receiver):
                return True
        return False

    def touches(self, node, receiver):
        for d in node.walk_preorder():
            k = d.kind
            if k == K.CXX_THIS_EXPR:
                return True
            if k == K.MEMBER_REF_EXPR and not list(d.get_children()):
                r = d.referenced
                if r is None or not (r.kind == K.CXX_METHOD and r.is_static_method()):
                    return True
            if k == K.DECL_REF_EXPR and d.referenced is not None:
                r = d.referenced
                if r.kind in (K.VAR_DECL, K.PARM_DECL) and (
                        r.get_usr() == receiver or self.polymorphic_record(r.type)):
                    return True
        return False

    @staticmethod
    def guard_answer_used(path, guard_index, any_call=False):
        # The RAZPNotify call above the lambda: its answer is used unless the
        # call is a statement of its own.
        for j in range(guard_index - 1, -1, -1):
            if path[j].kind == K.CALL_EXPR and (any_call or path[j].spelling in GUARD_CALLS):
                parent = path[j - 1] if j > 0 else None
                while parent is not None and parent.kind == K.UNEXPOSED_EXPR and j > 1:
                    j -= 1
                    parent = path[j - 1]
                return parent is None or parent.kind != K.COMPOUND_STMT
        return True


def later_nodes(path, boundary):
    """The code that runs after path[-1] within path[boundary]: the rest of
    each enclosing expression and statement, the statements after it up to a
    return, break or continue, and whole enclosing loops (they may run
    again). A return ends the walk; a break leaves its loop or switch."""
    out = []
    leaving = None  # 'break': skip up to the loop or switch it leaves
    for i in range(len(path) - 1, boundary, -1):
        parent, child = path[i - 1], path[i]
        if leaving == 'break':
            if parent.kind in LOOPS or parent.kind == K.SWITCH_STMT:
                leaving = None
            continue
        kids = list(parent.get_children())
        hashes = [k.hash for k in kids]
        at = hashes.index(child.hash) if child.hash in hashes else -1
        if parent.kind in LOOPS:
            out += kids
        elif parent.kind in (K.IF_STMT, K.CONDITIONAL_OPERATOR):
            if at == 0:
                out += kids[1:]
        elif parent.kind == K.CALL_EXPR:
            if at > 0:
                out += kids[at + 1:] + kids[:1]  # later arguments, then the call itself
        elif parent.kind == K.COMPOUND_STMT and at >= 0:
            for sibling in kids[at + 1:]:
                if sibling.kind == K.RETURN_STMT:
                    out.append(sibling)
                    return out
                if sibling.kind == K.BREAK_STMT:
                    leaving = 'break'
                    break
                if sibling.kind == K.CONTINUE_STMT:
                    break
                out.append(sibling)
        elif at >= 0:
            out += kids[at + 1:]
        if parent.kind == K.RETURN_STMT:
            break
    return out


def qualified_spelling(t):
    """The type as written, the name of a member type (a class, enum or
    typedef of a class) qualified by its classes: it reads the same outside
    the class, and keeps the typedefs that differ between the targets."""
    spelling = t.spelling
    base = t
    while base.kind in (ci.TypeKind.POINTER, ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE):
        base = base.get_pointee()
    decl = base.get_declaration()
    if decl is None or decl.kind == K.NO_DECL_FOUND:
        return spelling
    scopes = []
    p = decl.semantic_parent
    while p is not None and p.kind in (K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE, K.NAMESPACE):
        scopes.append(p.spelling)
        p = p.semantic_parent
    if not scopes or not decl.spelling:
        return spelling
    qualified = '::'.join(reversed(scopes)) + '::' + decl.spelling
    if qualified in spelling:
        return spelling
    return re.sub(r'(?<![\w:])' + re.escape(decl.spelling) + r'\b', qualified, spelling, count=1)


_overridden_fn = None


def overridden_usrs(m):
    global _overridden_fn
    import ctypes
    if _overridden_fn is None:
        lib = ci.conf.lib
        f = lib.clang_getOverriddenCursors
        f.argtypes = [ci.Cursor, ctypes.POINTER(ctypes.POINTER(ci.Cursor)), ctypes.POINTER(ctypes.c_uint)]
        f.restype = None
        d = lib.clang_disposeOverriddenCursors
        d.argtypes = [ctypes.POINTER(ci.Cursor)]
        d.restype = None
        _overridden_fn = (f, d)
    f, d = _overridden_fn
    out = ctypes.POINTER(ci.Cursor)()
    n = ctypes.c_uint(0)
    f(m, ctypes.byref(out), ctypes.byref(n))
    usrs = [out[i].get_usr() for i in range(n.value)]
    if n.value:
        d(out)
    return usrs


# ------------------------------------------------------------ parse workers

_worker = {}


def worker_init(root, flags_by_file, pch, sample_root):
    global SAMPLE_ROOT
    SAMPLE_ROOT = sample_root
    _worker['index'] = ci.Index.create()
    _worker['root'] = root
    _worker['flags'] = flags_by_file
    _worker['pch'] = pch


def parse_one(path):
    index = _worker['index']
    flags = list(_worker['flags'][path])
    if _worker['pch']:
        flags += ['-include-pch', _worker['pch']]
    tu = index.parse(path, args=flags)
    errors = [str(d) for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
    ex = Extractor(_worker['root'])
    ex.visit(tu.cursor, [])
    f = ex.facts
    return path, errors, f.methods, f.classes, f.calls, f.direct, f.system_entries, f.pointers, f.wrappers


# ---------------------------------------------------------------- analysis

def ancestors_of(classes, usr):
    seen, todo = set(), [usr]
    while todo:
        u = todo.pop()
        if u in seen or u is None:
            continue
        seen.add(u)
        todo += classes.get(u, {}).get('bases', [])
    return seen


def analyse(methods, classes, calls, direct, system_entries):
    # Families of one virtual: a method and everything it overrides or that
    # overrides it, of ours.
    parent = {}

    def find(u):
        parent.setdefault(u, u)
        while parent[u] != u:
            parent[u] = parent[parent[u]]
            u = parent[u]
        return u

    for usr, m in methods.items():
        for o in m['overridden']:
            parent[find(usr)] = find(o)
    # A call notifies directly when it is an event hook's, a send that is a
    # place, or a callback through a pointer that is not a system entry.
    direct = set(direct)
    for c in calls.values():
        if c['kind'] == 'send' and not c['own_child'] and not c['query']:
            direct.add(c['fn'])
        elif c['kind'] == 'callback' and c['callee'] not in system_entries:
            direct.add(c['fn'])
    children = collections.defaultdict(set)
    for usr, cls in classes.items():
        for b in cls['bases']:
            children[b].add(usr)

    def subclasses(cls_usr):
        seen, todo = set(), [cls_usr]
        while todo:
            u = todo.pop()
            if u in seen:
                continue
            seen.add(u)
            todo += children.get(u, ())
        return seen

    hook_family = set()
    reason = {}
    notifying = collections.defaultdict(list)  # family -> implementations that notify
    for usr, m in methods.items():
        if m['const'] or m['draws']:
            continue
        fam = find(usr)
        if HOOK_NAME.match(m['name']):
            hook_family.add(fam)
            reason.setdefault(fam, 'event hook')
        elif usr in direct:
            hook_family.add(fam)
            notifying[fam].append(usr)
    sub_cache = {}
    hook_names = {m['name'] for u, m in methods.items() if find(u) in hook_family}
    tail_notifiers = set()
    for c in calls.values():
        if c['kind'] in ('send', 'callback', 'method') and not c.get('guarded') and not c.get('touch', True):
            if c['kind'] == 'send' and (c['own_child'] or c['query']):
                continue
            if c['kind'] == 'callback' and c['callee'] in system_entries:
                continue
            if c['kind'] == 'method' and not (c['virtual'] and find(c['callee']) in hook_family
                                              and reason.get(find(c['callee'])) == 'event hook'
                                              and not c.get('exact')):
                continue
            if c['file'].startswith('toolkit' + os.sep) or c['file'].startswith('tests' + os.sep):
                tail_notifiers.add(c['fn'])
    places = []
    for key, c in calls.items():
        kind = c['kind']
        if kind == 'method':
            if not c['virtual']:
                continue
            m = methods.get(c['callee'])
            fam = find(c['callee'])
            if m is None or fam not in hook_family or m['final']:
                continue
            if m['const'] or m['draws']:
                continue
            why = reason.get(fam)
            if c.get('exact'):
                # An object's own class runs: no override of a program's.
                static = c.get('static_cls')
                ancestors = ancestors_of(classes, static)
                impl = [u for u in notifying[fam] if methods[u]['cls_usr'] in ancestors]
                if not impl:
                    continue
                why = 'notifies in turn (%s::%s)' % (methods[impl[0]]['cls'], methods[impl[0]]['name'])
            elif why is None:
                # Notifies in turn: only implementations the receiver's
                # static type may run count.
                static = c.get('static_cls')
                if static not in sub_cache:
                    sub_cache[static] = subclasses(static) if static else None
                reach = sub_cache[static]
                impl = [u for u in notifying[fam] if reach is None or methods[u]['cls_usr'] in reach]
                if not impl:
                    continue
                why = 'notifies in turn (%s::%s)' % (methods[impl[0]]['cls'], methods[impl[0]]['name'])
            c = dict(c, what='hook', why=why)
        elif kind == 'plain':
            # A function of ours whose own notice is left unguarded as its
            # last act hands what follows the notice to its caller.
            if c['callee'] not in tail_notifiers or c['callee'] == c['fn']:
                continue
            c = dict(c, what='hook', why='a function of ours that notifies')
        elif kind == 'dependent':
            if c['name'] not in hook_names:
                continue
            c = dict(c, what='hook', why='by name, in a template')
        elif kind == 'send':
            if c['own_child'] or c['query']:
                continue
            c = dict(c, what='send', why='')
        elif kind == 'callback':
            if c['callee'] in system_entries:
                continue
            c = dict(c, what='callback', why='')
        elif kind == 'input':
            c = dict(c, what='input', why='')
        else:
            continue
        places.append(c)
    return places, hook_family, find


def verdict(p):
    """'ok' (nothing after it touches what a handler may free), 'guarded',
    'marked', or what is wrong."""
    if p['what'] == 'pointer':
        return 'a pointer that says neither "owned:" nor "kept:"'
    if p['what'] == 'input':
        return 'marked' if p['marked'] else 'input read without "present state:"'
    if p.get('guarded'):
        if p['touch']:
            return 'the guard\'s lambda goes on after the call'
        if not p.get('answer_used', True):
            return 'RAZPNotify\'s answer is not used'
        return 'guarded'
    if not p['touch']:
        return 'ok'
    if p['marked']:
        return 'marked'
    return 'goes on after it, unguarded'


def hooks_by_class(classes, methods, hook_family, find, calls):
    """For each class of ours: the hooks a program may override on it
    (the most derived declaration of each), with their signatures; and every
    virtual it has (the most derived declaration of each), with where its
    family was first declared (toolkit or platform) and whether the toolkit
    calls it with virtual dispatch (the types also spelled fully qualified,
    for code that overrides them)."""
    out = {}
    called = set()
    called_names = set()
    for c in calls.values():
        if not c['file'].startswith('toolkit' + os.sep):
            continue
        if c['kind'] == 'method' and c['virtual'] and not c.get('exact') and c['callee'] in methods:
            called.add(find(c['callee']))
        elif c['kind'] == 'dependent':
            called_names.add(c['name'])
    rooted = {}
    for usr, m in methods.items():
        if not m['overridden']:
            top = m['file'].split(os.sep)[0]
            fam = find(usr)
            rooted[fam] = 'platform' if rooted.get(fam) == 'platform' else top

    def collect(cls_usr, seen, acc, depth):
        cls = classes.get(cls_usr)
        if cls is None or depth > 30 or cls_usr in seen:
            return
        seen.add(cls_usr)
        for mu in cls['methods']:
            m = methods.get(mu)
            if m is None:
                continue
            fam = find(mu)
            sig = (m['name'], tuple(m['params_c']), m['const'])
            if sig in acc:
                continue
            acc[sig] = (fam in hook_family and not m['final'] and not m['const'] and not m['draws'], m)
        for b in cls['bases']:
            collect(b, seen, acc, depth + 1)

    for usr, cls in classes.items():
        if cls['final']:
            continue
        acc = {}
        collect(usr, set(), acc, 0)
        hooks, virtuals = [], []
        for (name, _, _), (is_hook, m) in sorted(acc.items(), key=lambda kv: (kv[0][0], kv[0][1])):
            if is_hook:
                hooks.append(dict(name=name, declared_in=m['cls'], result=m['result'], params=m['params'],
                                  const=m['const'], pure=m['pure'], access=m['access'], noexcept=m['noexcept']))
            fam = find(m['usr'])
            virtuals.append(dict(name=name, declared_in=m['cls'], file=m['file'], result=m['result_q'],
                                 params=[[q, p[1]] for q, p in zip(m['params_q'], m['params'])],
                                 const=m['const'], pure=m['pure'], final=m['final'], access=m['access'],
                                 noexcept=m['noexcept'], draws=m['draws'], variadic=m['variadic'],
                                 hook=fam in hook_family, rooted_in=rooted.get(fam, 'platform'),
                                 called_by_toolkit=fam in called or name in called_names))
        if virtuals:
            out[cls['name']] = dict(file=cls['file'], hooks=hooks, virtuals=virtuals)
    return out


def check_sample(places, sample_root, root):
    """The sample's listed places are exactly its lines marked
    "expect: <kind>"."""
    expected = set()
    for path in glob.glob(os.path.join(sample_root, '*.cpp')):
        with open(path) as f:
            for n, line in enumerate(f, 1):
                m = re.search(r'expect: (\w+)', line)
                if m:
                    expected.add((os.path.relpath(path, root), n, m.group(1)))
    found = {(p['file'], p['line'], p['what']) for p in places if verdict(p) not in ('ok', 'guarded', 'marked')}
    for miss in sorted(expected - found):
        print('%s:%d: expected a %s place, not listed' % miss)
    for extra in sorted(found - expected):
        print('%s:%d: listed as a %s place, not expected' % extra)
    ok = expected == found
    print('check-notices sample: %d places as expected' % len(expected) if ok else 'check-notices sample: mismatch')
    return 0 if ok else 1


def main():
    global SAMPLE_ROOT
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', required=True)
    ap.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    ap.add_argument('--all', action='store_true')
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--hooks-json')
    ap.add_argument('--sample')
    ap.add_argument('--pointers', action='store_true', help='list every pointer member and global with its mark')
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    entries = toolkit_entries(args.build)
    if not entries:
        print('check-notices: no toolkit sources in %s/compile_commands.json' % args.build, file=sys.stderr)
        return 2
    toolkit_entry = next((e for e in entries if 'orvisk_toolkit.dir' in e.get('command', '')), entries[0])
    compiler, _, pch_header = clang_flags(toolkit_entry)
    base = common_flags(compiler, os.path.basename(compiler).split('-g++')[0].split('-gcc')[0] or 'x86_64-w64-mingw32')
    flags_by_file = {}
    if args.sample:
        SAMPLE_ROOT = os.path.abspath(args.sample)
        _, flags, _ = clang_flags(toolkit_entry)
        for path in sorted(glob.glob(os.path.join(SAMPLE_ROOT, '*.cpp'))):
            flags_by_file[path] = base + flags + ['-I' + SAMPLE_ROOT]
    else:
        for e in entries:
            _, flags, _ = clang_flags(e)
            flags_by_file[os.path.join(e['directory'], e['file'])] = base + flags
    with tempfile.TemporaryDirectory() as tmp:
        pch = None
        if pch_header and os.path.exists(pch_header):
            pch = os.path.join(tmp, 'toolkit.pch')
            _, flags, _ = clang_flags(toolkit_entry)
            tu = ci.Index.create().parse(pch_header, args=['-x', 'c++-header'] + base[2:] + flags,
                                         options=ci.TranslationUnit.PARSE_INCOMPLETE)
            tu.save(pch)
        methods, classes, calls, direct, errors = {}, {}, {}, set(), []
        paths = sorted(flags_by_file)
        init = (root, flags_by_file, pch, SAMPLE_ROOT)
        if args.jobs > 1 and len(paths) > 1:
            with multiprocessing.Pool(args.jobs, worker_init, init) as pool:
                results = pool.imap_unordered(parse_one, paths)
                results = list(results)
        else:
            worker_init(*init)
            results = [parse_one(p) for p in paths]
    system_entries = set()
    pointers = {}
    wrappers = set()
    for path, errs, m, cl, c, d, se, ptrs, wr in results:
        system_entries |= se
        wrappers |= wr
        pointers.update(ptrs)
        errors += ['%s: %s' % (os.path.relpath(path, root), e) for e in errs]
        methods.update(m)
        for usr, cls in cl.items():
            if usr in classes:
                classes[usr]['methods'] = sorted(set(classes[usr]['methods']) | set(cls['methods']))
            else:
                classes[usr] = cls
        calls.update(c)
        direct |= d
    if errors:
        for e in errors[:20]:
            print('check-notices: parse error: ' + e, file=sys.stderr)
        return 2
    for c in calls.values():
        if 'wrapper' not in c:
            continue
        if c['wrapper'] in wrappers:
            c['guarded'] = True
            c['touch'] = c['touch_in_wrapper']
        else:
            c.pop('answer_used', None)
    places, hook_family, find = analyse(methods, classes, calls, direct, system_entries)
    if args.hooks_json:
        with open(args.hooks_json, 'w') as f:
            json.dump(hooks_by_class(classes, methods, hook_family, find, calls), f, indent=1, sort_keys=True)
    counts = collections.Counter()
    failures = 0
    for p in sorted(places, key=lambda p: (p['file'], p['line'], p['col'])):
        v = verdict(p)
        counts[(p['what'], v)] += 1
        bad = v not in ('ok', 'guarded', 'marked')
        failures += bad
        if bad or args.all:
            why = (' (%s)' % p['why']) if p.get('why') else ''
            print('%s:%d: %s %s%s in %s: %s' % (p['file'], p['line'], p['what'], p['name'], why, p['fn_name'], v))
    print('check-notices: %d hook families; places: %s' % (
        len(hook_family), ', '.join('%s %s %d' % (w, v, n) for (w, v), n in sorted(counts.items()))))
    pointer_counts = collections.Counter()
    for ptr in sorted(pointers.values(), key=lambda p: (p['file'], p['line'])):
        pointer_counts[ptr['mark'] or 'unmarked'] += 1
        if ptr['mark'] is None:
            failures += 1
        if ptr['mark'] is None or args.pointers:
            print('%s:%d: pointer %s::%s (%s): %s' % (ptr['file'], ptr['line'], ptr['holder'], ptr['name'], ptr['type'],
                                                       ptr['mark'] or 'says neither "owned:" nor "kept:"'))
    print('check-notices: pointers to windows and elements: %s' % ', '.join(
        '%s %d' % kv for kv in sorted(pointer_counts.items())))
    if args.sample:
        sample = os.path.relpath(SAMPLE_ROOT, root)
        places += [dict(file=p['file'], line=p['line'], what='pointer', marked=False, touch=True, guarded=False)
                   for p in pointers.values() if p['mark'] is None and p['file'].startswith(sample)]
        return check_sample(places, SAMPLE_ROOT, root)
    if args.check and failures:
        print('%d place(s) neither guarded nor marked' % failures, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
