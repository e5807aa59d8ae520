#!/usr/bin/env python3
"""Writes the cursors of MDI tab drags between tab groups (a document frame
beside the arrow: drop allowed; a barred circle: no drop) (controls2.rc).

Run from this directory: python3 mdi_outlook_cursors.py"""
from controls2_bitmaps import write_cursor

DROP_ALLOWED = """
k...............
kk..............
kwk.............
kwwk............
kwwwk...........
kwwwwk..........
kwwwwwk.........
kwwwkkkk........
kwkwk...........
kk.kwk.kkkkkkkk.
k...kwkkwwwwwwk.
....kwkkkkkkkkk.
.....k.kwwwwwwk.
.......kwwwwwwk.
.......kwwwwwwk.
.......kkkkkkkk.
"""

DROP_REFUSED = """
.....kkkkkk.....
...kkwwwwwwkk...
..kwwkkkkkkwwk..
.kwkk......kkwk.
.kwkkk.......kwk
kwk.kkk......kwk
kwk..kkk.....kwk
kwk...kkk....kwk
kwk....kkk...kwk
kwk.....kkk..kwk
kwk......kkk.kwk
.kwk......kkkwk.
.kwkk......kkwk.
..kwwkkkkkkwwk..
...kkwwwwwwkk...
.....kkkkkk.....
"""


if __name__ == "__main__":
    write_cursor("tab_drop_allowed.cur", DROP_ALLOWED, (0, 0))
    write_cursor("tab_drop_refused.cur", DROP_REFUSED, (8, 8))
