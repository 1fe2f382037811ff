#!/usr/bin/env python3
"""Writes Catchfall's sixty level scenes (assets/levels/scene_N.json) and the level catalogue
(assets/levels.json) from the designs below: ten levels per band (EASY, NORMAL, HARD) per mode
(NORMAL, REVERSE). Each design is a short list of obstacles built with the helpers, so a level
reads as its idea; the files it writes are the ones the game loads (docs/level-format.md).

    python3 tools/levels/make_levels.py [ASSETS_DIR]

Ids run 1 to 30 within each mode across its bands, level numbers 1 to 10 within each band;
the NORMAL mode's scenes are 1 to 30, the REVERSE mode's 31 to 60. Tune with build/tools/levelbot.
"""

import json
import math
import os
import re
import sys

BANDS = ["EASY", "NORMAL", "HARD"]
# Where the dashed line of REVERSE mode sits in each band.
LINE_Y = {"EASY": -2.5, "NORMAL": -1.0, "HARD": 0.0}
PASS_MARK = {"EASY": 65, "NORMAL": 55, "HARD": 50}
DROP_Y = 2.9

STATIC = [0, 0, 0, 0.3]
MOVING = [0, 0, 0, 0.42]
PORTAL_IN = [1.0, 0.78, 0.2]
PORTAL_OUT = [0.86, 0.66, 1.0]


class Scene:
    def __init__(self, about):
        self.about = about
        self.objects = []
        self.exits = []
        self.drops = []
        self.interval = None
        self.edge = None
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    # --- obstacles -------------------------------------------------------------------------

    def bar(self, x, y, width, angle, height=0.18, motion=None, base="Bar"):
        """A solid bar; tilt it at least 15 degrees unless it moves."""
        if motion is None:
            assert abs(angle) >= 15, f"{self.about}: a bar at {angle} degrees would hold balls"
        obj = {
            "name": self.name(base),
            "position": [x, y],
            "rotation": angle,
            "layer": "obstacle",
            "shape": {"kind": "box", "size": [width, height],
                      "color": MOVING if motion else STATIC, "order": 2},
            "collider": {"bounciness": 0.2},
        }
        if motion:
            obj["behaviours"] = [motion]
        self.objects.append(obj)
        return obj

    def peg(self, x, y, radius=0.13, motion=None):
        obj = {
            "name": self.name("Peg"),
            "position": [x, y],
            "layer": "obstacle",
            "shape": {"kind": "circle", "radius": radius,
                      "color": MOVING if motion else STATIC, "order": 2},
            "collider": {"bounciness": 0.35},
        }
        # Every peg turns slowly: a ball that lands dead on its top is rolled off instead of
        # balancing there for good.
        obj["behaviours"] = [spin(40 if self.count["Peg"] % 2 else -40)] + ([motion] if motion else [])
        self.objects.append(obj)
        return obj

    def arrow(self, x, y, width, direction="RIGHT", speed=3, every=None, at_each_ball=False,
              random_speed=False):
        fields = {"scale": width, "direction": direction, "speed": speed}
        if every:
            fields.update({"isSwitchinDirection": True, "switchDelay": every})
        if at_each_ball:
            fields["baseOnCollision"] = True
        if random_speed:
            fields["randomizeSpeed"] = True
        self.objects.append({
            "name": self.name("Arrow"),
            "position": [x, y],
            "scale": [1, 0.36],
            "shape": {"kind": "box", "size": [1, 1], "texture": "chevrons",
                      "color": [1, 1, 1, 0.85], "order": 4},
            "collider": {"trigger": True},
            "behaviours": [{"class": "Arrow", "fields": fields}],
            "children": [{"name": "Strip", "shape": {"kind": "box", "size": [1, 1],
                                                     "color": [0, 0, 0, 0.3], "order": 3}}],
        })

    def portal_in(self, x, y, index=0, one_to_one=True):
        self.objects.append({
            "name": self.name("PortalIn"),
            "position": [x, y],
            "scale": 0.8,
            "sprite": {"texture": "ring", "color": PORTAL_IN + [1], "order": 5},
            "collider": {"kind": "circle", "radius": 0.36, "trigger": True},
            "behaviours": [{"class": "Portal", "fields": {"index": index,
                                                         "isOneToOne": one_to_one}}],
            "children": [{"name": "Glow", "scale": 1.5,
                          "sprite": {"texture": "glow", "color": PORTAL_IN + [0.7], "order": 4}}],
        })

    def portal_out(self, x, y, index=0):
        self.exits.append({
            "name": self.name("PortalOut"),
            "position": [x, y],
            "scale": 0.8,
            "sprite": {"texture": "ring", "color": PORTAL_OUT + [1], "order": 5},
            "behaviours": [{"class": "Portal", "fields": {"type": "OUT", "index": index}}],
            "children": [{"name": "Glow", "scale": 1.5,
                          "sprite": {"texture": "glow", "color": PORTAL_OUT + [0.7], "order": 4}}],
        })

    # --- play ------------------------------------------------------------------------------

    def drop(self, *xs):
        self.drops = list(xs)

    def every(self, seconds):
        self.interval = seconds

    def restrict(self, *points):
        """The restricted area's top edge, left to right (REVERSE); the band's line if unset.
        The area is closed by a straight line from the last marker back to the first, so keep
        those two at the band's line and raise the edge between them."""
        self.edge = list(points)

    def json(self, band):
        holes = {"name": "BallHoleParent",
                 "children": [{"name": f"DropPoint{i + 1}", "position": [x, DROP_Y]}
                              for i, x in enumerate(self.drops or [0])]}
        if self.interval:
            holes["behaviours"] = [{"class": "DropInterval",
                                    "fields": {"ballDropTime": self.interval}}]
        edge = self.edge or [(-2.9, LINE_Y[band]), (2.9, LINE_Y[band])]
        area = {"name": "RestrictedArea", "layer": "dash",
                "behaviours": [{"class": "CreateMesh", "fields": {"height": 5}}],
                "children": [{"name": f"Marker{i + 1}", "position": [x, y]}
                             for i, (x, y) in enumerate(edge)]}
        objects = [holes] + self.objects
        if self.exits:
            objects.append({"name": "PortalOutParent", "children": self.exits})
        objects.append(area)
        return {"about": self.about, "objects": objects}


def move(speed, distance, side=0.0):
    return {"class": "Move", "fields": {"speed": speed, "range": distance, "side": side,
                                        "usePosition": True}}


def spin(degrees_per_second):
    return {"class": "Rotate", "fields": {"speed": 1, "range": degrees_per_second}}


def swing(speed, degrees):
    return {"class": "Rotate", "fields": {"speed": speed, "range": degrees, "isYoyo": True}}


def pulse(speed, extra, start=1.0):
    return {"class": "Scale", "fields": {"startScale": start, "range": extra, "speed": speed}}


def flip(delay, angle=30, instant=False):
    fields = {"delay": delay, "flipAngle": angle}
    if instant:
        fields["instant"] = True
    return {"class": "Flip", "fields": fields}


# ============================================================================================
# NORMAL mode: tracking. Drop points spread over the top; obstacles change where balls land.
# ============================================================================================

def normal_levels():
    L = []

    # ---- EASY -----------------------------------------------------------------------------
    s = Scene("Two ramps throw every ball across to the far wall")
    s.drop(-1.5, 1.5)
    s.bar(-1.3, 1.8, 1.6, -22)
    s.bar(1.3, 1.8, 1.6, 22)
    L.append((s, 10))

    s = Scene("A field of pegs scatters the balls a little")
    s.drop(-1.0, 0.0, 1.0)
    for row, y in enumerate([2.4, 1.4, 0.4]):
        for i in range(4 if row % 2 == 0 else 3):
            x = -1.5 + i * 1.0 + (0.5 if row % 2 else 0)
            s.peg(x, y)
    L.append((s, 10))

    s = Scene("One arrow pushes every ball to the right")
    s.drop(-1.6, -0.6)
    s.arrow(-0.8, 1.4, 3.0, "RIGHT", 3)
    L.append((s, 11))

    s = Scene("A sliding ramp moves where the balls land")
    s.drop(-0.6, 0.6)
    s.bar(0, 1.6, 1.8, -20, motion=move(1.0, 1.0))
    L.append((s, 12))

    s = Scene("A portal: balls that fall into the ring drop out on the other side")
    s.drop(-1.4, 1.2)
    s.portal_in(-1.4, 2.0)
    s.portal_out(1.2, 0.2)
    s.bar(1.2, 2.4, 1.2, 25)
    L.append((s, 12))

    s = Scene("A slowly spinning bar turns some balls away")
    s.drop(-0.5, 0.5)
    s.bar(0, 1.5, 1.4, 0, motion=spin(35))
    L.append((s, 13))

    s = Scene("Two arrows at two heights push opposite ways")
    s.drop(-1.2, 1.2)
    s.arrow(-1.2, 2.4, 2.2, "RIGHT", 2.5)
    s.arrow(1.2, 0.4, 2.2, "LEFT", 2.5)
    L.append((s, 13))

    s = Scene("A paddle swings over the middle and bats balls aside")
    s.drop(-0.8, 0, 0.8)
    s.bar(0, 1.2, 1.5, 0, motion=swing(1.2, 30))
    s.bar(-1.8, 2.8, 0.9, -30)
    s.bar(1.8, 2.8, 0.9, 30)
    L.append((s, 14))

    s = Scene("Pegs above a sliding ramp")
    s.drop(-1.2, 0, 1.2)
    for x in (-1.2, 0.0, 1.2):
        s.peg(x + 0.3, 2.6)
    s.bar(0, 0.6, 1.6, 18, motion=move(1.3, 1.2))
    L.append((s, 14))

    s = Scene("An arrow that turns round every three seconds")
    s.drop(-0.8, 0.8)
    s.every(1.4)
    s.arrow(0, 1.2, 3.6, "LEFT", 3, every=3)
    L.append((s, 15))

    # ---- NORMAL ---------------------------------------------------------------------------
    s = Scene("Pulsing pads throw the balls that hit them")
    s.drop(-1.2, 0, 1.2)
    s.every(1.3)
    s.peg(-1.0, 1.4, 0.22, motion=pulse(2.0, 0.6))
    s.peg(1.0, 1.4, 0.22, motion=pulse(2.0, 0.6))
    s.peg(0, 2.6, 0.18, motion=pulse(2.6, 0.5))
    L.append((s, 12))

    s = Scene("Flippers tip the balls one way, then the other")
    s.drop(-1.0, 1.0)
    s.every(1.25)
    s.bar(-1.0, 1.8, 1.4, 0, motion=flip(1.6, 30))
    s.bar(1.0, 1.8, 1.4, 0, motion=flip(1.6, 30, instant=True))
    L.append((s, 13))

    s = Scene("An arrow that turns round at every ball")
    s.drop(-0.4, 0.4)
    s.every(1.2)
    s.arrow(0, -1.4, 3.4, "RIGHT", 3.5, at_each_ball=True)
    L.append((s, 14))

    s = Scene("Random portals: one ring in, two rings out")
    s.drop(-0.9, 0.9)
    s.every(1.2)
    s.bar(-1.1, 3.1, 1.3, -25)
    s.bar(1.1, 3.1, 1.3, 25)
    s.portal_in(0, 1.9, one_to_one=False)
    s.portal_out(-1.9, -0.4)
    s.portal_out(1.9, -0.4)
    L.append((s, 15))

    s = Scene("An arrow across the whole screen sweeps every ball sideways")
    s.drop(-1.5, 0, 1.5)
    s.every(1.15)
    s.arrow(0, 1.5, 12, "RIGHT", 2.5)
    L.append((s, 15))

    s = Scene("Two sliding ramps cross each other")
    s.drop(-1.0, 1.0)
    s.every(1.15)
    s.bar(0, 2.2, 1.4, -20, motion=move(1.2, 1.2))
    s.bar(0, 0.6, 1.4, 20, motion=move(1.2, 1.2, side=3.14))
    L.append((s, 16))

    s = Scene("The portal's exit sits over a spinning bar")
    s.drop(-1.4, 0.6)
    s.every(1.1)
    s.portal_in(-1.4, 2.4)
    s.portal_out(1.3, 1.6)
    s.bar(1.3, 0.4, 1.4, 0, motion=spin(70))
    s.bar(-0.4, 1.0, 1.2, -25)
    L.append((s, 17))

    s = Scene("A timed arrow at random speeds over a row of pegs")
    s.drop(-1.2, 0, 1.2)
    s.every(1.1)
    s.arrow(0, 2.2, 4.0, "LEFT", 3, every=2.5, random_speed=True)
    for x in (-1.5, -0.5, 0.5, 1.5):
        s.peg(x, 0.6)
    L.append((s, 18))

    s = Scene("Flippers feed an arrow low over the bucket")
    s.drop(-1.0, 1.0)
    s.every(1.05)
    s.bar(-1.0, 2.2, 1.3, 0, motion=flip(1.4, 28))
    s.bar(1.0, 2.2, 1.3, 0, motion=flip(1.9, 28))
    s.arrow(0, -1.2, 3.0, "RIGHT", 2.5)
    L.append((s, 19))

    s = Scene("Three drop points, a swinging gate and pulsing pegs")
    s.drop(-1.6, 0, 1.6)
    s.every(1.05)
    s.bar(0, 2.0, 1.6, 0, motion=swing(1.8, 40))
    s.peg(-1.4, 0.6, 0.18, motion=pulse(2.2, 0.5))
    s.peg(1.4, 0.6, 0.18, motion=pulse(2.2, 0.5))
    s.bar(0, -0.6, 1.0, 25)
    L.append((s, 20))

    # ---- HARD -----------------------------------------------------------------------------
    s = Scene("Low arrows: the turn comes late")
    s.drop(-1.8, 0, 1.8)
    s.every(0.95)
    s.arrow(-1.1, -1.6, 2.0, "RIGHT", 3.5)
    s.arrow(1.1, -1.0, 2.0, "LEFT", 3.5)
    L.append((s, 15))

    s = Scene("Random portals with their exits far apart")
    s.drop(-0.6, 0.6)
    s.every(0.95)
    s.portal_in(0, 2.6, one_to_one=False)
    s.bar(-1.0, 3.3, 1.0, -25)
    s.bar(1.0, 3.3, 1.0, 25)
    s.portal_out(-2.0, -1.3)
    s.portal_out(0, 0.2)
    s.portal_out(2.0, -1.3)
    L.append((s, 16))

    s = Scene("An arrow across the whole screen turns every two seconds")
    s.drop(-1.5, 0, 1.5)
    s.every(0.9)
    s.arrow(0, 0.4, 12, "RIGHT", 3, every=2)
    L.append((s, 17))

    s = Scene("A column of spinning bars")
    s.drop(-0.5, 0.5)
    s.every(0.9)
    s.bar(0, 2.4, 1.3, 0, motion=spin(90))
    s.bar(0, 0.4, 1.3, 0, motion=spin(-120))
    s.bar(-1.6, 1.4, 0.9, -30)
    s.bar(1.6, 1.4, 0.9, 30)
    L.append((s, 18))

    s = Scene("A flipper and a slider move at once")
    s.drop(-1.2, 0, 1.2)
    s.every(0.9)
    s.bar(0, 2.4, 1.6, 0, motion=flip(1.2, 30))
    s.bar(0, 0.2, 1.4, -22, motion=move(1.6, 1.3))
    L.append((s, 19))

    s = Scene("Under a portal, an arrow that turns at every ball")
    s.drop(-1.8, 1.8)
    s.every(0.85)
    s.portal_in(-1.8, 2.6)
    s.portal_out(0, 1.4)
    s.arrow(0, -0.4, 3.6, "LEFT", 3, at_each_ball=True)
    s.bar(1.6, 2.2, 1.0, 25)
    L.append((s, 20))

    s = Scene("A diamond of pulsing pegs, quick drops")
    s.drop(-1.0, 0, 1.0)
    s.every(0.9)
    for x, y in ((0, 2.4), (-0.9, 1.4), (0.9, 1.4), (0, 0.4)):
        s.peg(x, y, 0.2, motion=pulse(2.4, 0.6))
    L.append((s, 21))

    s = Scene("A row of swinging paddles bats balls about")
    s.drop(-1.5, -0.5, 0.5, 1.5)
    s.every(0.95)
    for i, x in enumerate((-1.4, 0, 1.4)):
        s.bar(x, 1.4 - 0.4 * (i % 2), 1.0, 0, motion=swing(1.6 + 0.3 * i, 45))
    L.append((s, 22))

    s = Scene("Everything moves: a slider, a spinner and a timed arrow")
    s.drop(-1.3, 0, 1.3)
    s.every(0.9)
    s.bar(0, 2.8, 1.3, -20, motion=move(1.4, 1.2))
    s.bar(-1.0, 1.2, 1.2, 0, motion=spin(80))
    s.arrow(0.6, -0.6, 3.0, "RIGHT", 3, every=1.8)
    L.append((s, 23))

    s = Scene("The gauntlet: random portals, flippers and a switching arrow")
    s.drop(-1.6, 0, 1.6)
    s.every(0.85)
    s.portal_in(0, 3.0, one_to_one=False)
    s.portal_out(-1.6, 1.2)
    s.portal_out(1.6, 1.2)
    s.bar(-1.6, 0.2, 1.2, 0, motion=flip(1.1, 30))
    s.bar(1.6, 0.2, 1.2, 0, motion=flip(1.3, 30, instant=True))
    s.arrow(0, -1.4, 12, "LEFT", 2.5, at_each_ball=True)
    L.append((s, 25))
    return L


# ============================================================================================
# REVERSE mode: timing. The player drops above the line; obstacles reward a well-timed tap.
# ============================================================================================

def reverse_levels():
    L = []
    line = LINE_Y

    # ---- EASY (line at -2.5) --------------------------------------------------------------
    s = Scene("Drop anywhere: two ramps roll balls to the middle")
    s.bar(-1.4, 0.6, 1.6, -20)
    s.bar(1.4, 0.6, 1.6, 20)
    L.append((s, 10))

    s = Scene("Pegs in a row: drop between them or bounce off")
    for x in (-1.6, -0.8, 0, 0.8, 1.6):
        s.peg(x, 0.4)
    L.append((s, 10))

    s = Scene("Drop ahead of the bucket: the arrow carries balls to the right")
    s.arrow(-0.6, -1.0, 3.2, "RIGHT", 3)
    L.append((s, 11))

    s = Scene("A portal puts balls straight onto the bucket's path")
    s.portal_in(-1.4, 1.2)
    s.portal_out(1.2, -1.6)
    s.bar(1.2, -0.4, 1.0, 25)
    L.append((s, 12))

    s = Scene("A sliding bar: drop when it is out of the way")
    s.bar(0, -0.6, 1.6, -18, motion=move(1.0, 1.2))
    L.append((s, 12))

    s = Scene("A slowly spinning bar: drop when its way is clear")
    s.bar(0, -0.4, 1.8, 0, motion=spin(45))
    L.append((s, 13))

    s = Scene("Two arrows, two lanes, two ways")
    s.arrow(-1.2, -0.8, 2.0, "RIGHT", 2.5)
    s.arrow(1.2, -0.8, 2.0, "LEFT", 2.5)
    L.append((s, 13))

    s = Scene("A paddle swings to and fro in the middle")
    s.bar(0, -0.8, 1.6, 0, motion=swing(1.0, 30))
    L.append((s, 14))

    s = Scene("A pulsing pad bounces balls that fall on it")
    s.peg(0.1, -0.6, 0.3, motion=pulse(2.2, 0.9))
    s.bar(-1.6, 0.8, 1.0, -25)
    s.bar(1.6, 0.8, 1.0, 25)
    L.append((s, 14))

    s = Scene("An arrow that turns round every three seconds")
    s.arrow(0, -1.2, 3.8, "RIGHT", 3, every=2.5)
    L.append((s, 15))

    # ---- NORMAL (line at -1) --------------------------------------------------------------
    s = Scene("A flipper under the line tips balls one way, then the other")
    s.bar(0, -1.6, 1.0, 0, motion=flip(3.5, 20, instant=True))
    L.append((s, 12))

    s = Scene("Random portals under the line: one ring in, two out")
    s.portal_in(0, -1.9, one_to_one=False)
    s.portal_out(-1.6, 2.4)
    s.portal_out(1.6, 2.4)
    s.restrict((-2.9, -1.0), (-0.7, -1.0), (-0.5, 0.4), (0.5, 0.4), (0.7, -1.0), (2.9, -1.0))
    L.append((s, 13))

    s = Scene("An arrow under the line turns round at every ball")
    s.arrow(0, -2.0, 4.0, "RIGHT", 3, at_each_ball=True)
    L.append((s, 14))

    s = Scene("A gate slides under the line: drop through its gap")
    s.bar(-1.4, -2.0, 1.4, -15, motion=move(0.8, 0.5))
    s.bar(1.4, -2.0, 1.4, 15, motion=move(0.8, 0.5))
    L.append((s, 15))

    s = Scene("An arrow across the whole screen, under the line")
    s.arrow(0, -2.2, 12, "LEFT", 3)
    L.append((s, 15))

    s = Scene("A spinning bar under the line")
    s.bar(0, -2.0, 1.6, 0, motion=spin(80))
    s.restrict((-2.9, -1.0), (-1.0, -1.0), (-0.8, 0.2), (0.8, 0.2), (1.0, -1.0), (2.9, -1.0))
    L.append((s, 16))

    s = Scene("A portal pair and a pulsing pad")
    s.portal_in(-1.5, 0.2)
    s.portal_out(1.0, -1.6)
    s.peg(-0.3, -2.0, 0.22, motion=pulse(2.0, 0.6))
    L.append((s, 17))

    s = Scene("A timed arrow at random speeds")
    s.arrow(0, -1.4, 3.6, "LEFT", 2.5, every=6, random_speed=True)
    s.peg(-1.0, 1.0)
    s.peg(1.0, 1.0)
    L.append((s, 18))

    s = Scene("Two paddles swing under the line")
    s.bar(-1.0, -2.0, 1.5, 0, motion=swing(1.8, 40))
    s.bar(1.0, -1.7, 1.5, 0, motion=swing(2.2, 40))
    L.append((s, 19))

    s = Scene("Flippers above the line, an arrow that turns on a timer below it")
    s.bar(-1.0, 1.4, 1.3, 0, motion=flip(2.4, 25, instant=True))
    s.bar(1.0, 1.4, 1.3, 0, motion=flip(2.4, 25, instant=True))
    s.arrow(0, -1.6, 3.2, "LEFT", 2.5, every=6)
    L.append((s, 20))

    # ---- HARD (line at 0) -----------------------------------------------------------------
    s = Scene("Random portals: one ring in, three rings out")
    s.portal_in(0, -1.0, one_to_one=False)
    s.portal_out(-1.8, 2.2)
    s.portal_out(0, 3.4)
    s.portal_out(1.8, 2.2)
    s.restrict((-2.9, 0), (-0.8, 0), (-0.6, 1.6), (0.6, 1.6), (0.8, 0), (2.9, 0))
    L.append((s, 15))

    s = Scene("An arrow across the whole screen turns every two seconds")
    s.arrow(0, -0.6, 12, "RIGHT", 3, every=4)
    L.append((s, 16))

    s = Scene("Two spinning bars and a peg between them under the line")
    s.bar(-1.0, -1.0, 1.3, 0, motion=spin(100))
    s.bar(1.0, -2.0, 1.3, 0, motion=spin(-100))
    s.peg(0.05, -1.5, 0.16)
    L.append((s, 17))

    s = Scene("A sliding gate over an arrow")
    s.bar(-1.3, -1.0, 1.4, -15, motion=move(0.9, 0.8))
    s.bar(1.3, -1.0, 1.4, 15, motion=move(0.9, 0.8))
    s.arrow(0, -2.2, 3.2, "RIGHT", 2.5)
    L.append((s, 18))

    s = Scene("Flippers in a zigzag round a peg")
    s.bar(-1.0, -0.8, 1.2, 0, motion=flip(2.2, 25, instant=True))
    s.bar(1.0, -1.8, 1.2, 0, motion=flip(2.8, 25, instant=True))
    s.peg(0.05, -1.3, 0.16)
    L.append((s, 19))

    s = Scene("Pulsing pegs under the line")
    for x, y in ((-1.2, -0.8), (0, -1.4), (1.2, -0.8), (-0.6, -2.3), (0.6, -2.3)):
        s.peg(x, y, 0.16, motion=pulse(2.2, 0.6))
    L.append((s, 20))

    s = Scene("Portals above an arrow that turns at every ball")
    s.portal_in(-1.6, 1.2)
    s.portal_out(0.4, -0.6)
    s.arrow(0, -1.8, 3.8, "RIGHT", 3, at_each_ball=True)
    s.bar(1.4, 1.6, 1.2, 25)
    L.append((s, 21))

    s = Scene("A swinging paddle over a sliding bar")
    s.bar(0, -0.8, 1.8, 0, motion=swing(1.6, 40))
    s.bar(0, -2.2, 1.4, 18, motion=move(1.3, 1.2))
    L.append((s, 22))

    s = Scene("Everything moves: a spinner, a slider and a timed arrow")
    s.bar(-1.0, -0.8, 1.1, 0, motion=spin(50))
    s.bar(1.0, -1.4, 1.1, -20, motion=move(1.0, 0.6))
    s.arrow(0, -2.2, 12, "LEFT", 3, every=4.5)
    L.append((s, 23))

    s = Scene("Random portals, flippers and an arrow that turns at every ball")
    s.portal_in(-1.2, 1.8, one_to_one=False)
    s.portal_out(-1.6, -0.6)
    s.portal_out(1.6, -0.6)
    s.bar(0.9, -1.2, 1.2, 0, motion=flip(1.2, 30))
    s.bar(-0.9, -1.6, 1.2, 0, motion=flip(1.5, 30, instant=True))
    s.arrow(0, -2.5, 12, "RIGHT", 3, at_each_ball=True)
    L.append((s, 25))
    return L


# ============================================================================================

def dump(value):
    text = json.dumps(value, indent=2, ensure_ascii=False)
    # Short lists of numbers on one line, as a person writes them.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]",
                  lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]", text)
    return text + "\n"


# Ball counts by place in a band: more balls further on.
BALLS = {"EASY": [10, 10, 11, 12, 12, 13, 13, 14, 14, 15],
         "NORMAL": [12, 13, 14, 15, 15, 16, 17, 18, 19, 20],
         "HARD": [15, 16, 17, 18, 19, 20, 21, 22, 23, 25]}
# The order the designs are played in within each band (numbers as written above, 1 to 10),
# from the easiest to the hardest as the level bot finds them.
ORDER = {
    "NORMAL": {"EASY": [1, 2, 3, 4, 5, 6, 7, 10, 9, 8],
               "NORMAL": [3, 4, 5, 8, 6, 2, 9, 1, 10, 7],
               "HARD": [3, 1, 2, 6, 8, 9, 4, 5, 7, 10]},
    "REVERSE": {"EASY": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
                "NORMAL": [4, 5, 9, 7, 3, 2, 1, 6, 10, 8],
                "HARD": [1, 7, 5, 10, 4, 6, 8, 9, 2, 3]},
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    catalogue = {}
    for mode, levels, first_scene in (("NORMAL", normal_levels(), 1),
                                      ("REVERSE", reverse_levels(), 31)):
        assert len(levels) == 30, f"{mode}: {len(levels)} levels"
        bands = []
        for b, band in enumerate(BANDS):
            entries = []
            for n in range(10):
                scene, _ = levels[b * 10 + ORDER[mode][band][n] - 1]
                balls = BALLS[band][n]
                level_id = b * 10 + n + 1
                scene_index = first_scene + level_id - 1
                with open(os.path.join(root, "levels", f"scene_{scene_index}.json"), "w") as f:
                    f.write(dump(scene.json(band)))
                entries.append({
                    "id": level_id, "level": n + 1, "sceneIndex": scene_index, "mode": mode,
                    "type": band, "locked": level_id != 1, "stars": 0, "totalBalls": balls,
                    "ballsToCollect": math.ceil(balls * PASS_MARK[band] / 100)})
            bands.append({"type": band, "levelList": entries})
        catalogue["normalLevelData" if mode == "NORMAL" else "reverseLevelData"] = bands
    with open(os.path.join(root, "levels.json"), "w") as f:
        f.write(json.dumps(catalogue, indent=2) + "\n")


if __name__ == "__main__":
    main()
