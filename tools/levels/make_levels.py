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

    def roof(self, y):
        """A roof over the bucket's home: balls that fall on it roll off well to either side,
        so a bucket left in the middle catches none of them. A turning peg tops it, so that no
        ball balances on the ridge."""
        self.bar(-0.42, y, 1.0, 30, base="Roof")
        self.bar(0.42, y, 1.0, -30, base="Roof")
        self.peg(0, y + 0.3, 0.1)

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
# NORMAL mode: tracking. Drop points spread over the top; obstacles change where balls land,
# and the later they change it the harder the catch. From the fourth level on, nothing sends
# the balls to the middle, where the bucket waits: a bucket left there passes no level.
# ============================================================================================

def normal_levels():
    L = []

    # ---- EASY: one idea each, two to five pieces --------------------------------------------
    s = Scene("Two ramps throw every ball across to the far wall")
    s.drop(-1.5, 1.5)
    s.bar(-1.3, 1.6, 1.6, -22)
    s.bar(1.3, 1.6, 1.6, 22)
    s.peg(-1.9, -0.4)
    s.peg(1.9, -0.4)
    L.append(s)

    s = Scene("A field of pegs scatters the balls a little")
    s.drop(-1.0, 0.0, 1.0)
    s.every(1.7)
    for row, y in enumerate([1.9, 0.9]):
        for i in range(4 if row % 2 == 0 else 3):
            s.peg(-1.5 + i * 1.0 + (0.5 if row % 2 else 0), y)
    s.bar(-2.0, -0.9, 0.8, 30)
    s.bar(2.0, -0.9, 0.8, -30)
    L.append(s)

    s = Scene("One arrow pushes every ball to the right")
    s.drop(-1.6, -0.8)
    s.bar(-2.0, 1.9, 0.9, -30)
    s.arrow(-0.9, 0.8, 2.6, "RIGHT", 3)
    s.peg(0.9, -0.6, 0.16)
    L.append(s)

    s = Scene("A sliding ramp moves where the balls land")
    s.drop(-1.4, 1.4)
    s.every(1.7)
    s.bar(-1.5, 2.0, 1.0, -25)
    s.bar(1.5, 2.0, 1.0, 25)
    s.bar(0, 0.2, 1.8, -20, motion=move(1.0, 1.1))
    L.append(s)

    s = Scene("A portal: balls that fall into the ring drop out on the other side")
    s.drop(-1.5, 1.4)
    s.portal_in(-1.5, 1.4)
    s.portal_out(1.6, 0.4)
    s.bar(1.3, 2.0, 1.1, -25)
    s.peg(1.9, -1.0, 0.16)
    L.append(s)

    s = Scene("A slowly spinning bar turns some balls away")
    s.drop(-1.3, 1.3)
    s.every(1.8)
    s.bar(-1.3, 0.9, 1.3, 0, motion=spin(30))
    s.bar(1.3, 0.9, 1.3, 0, motion=spin(-30))
    s.peg(0, 1.9, 0.18)
    L.append(s)

    s = Scene("Two arrows at two heights push opposite ways")
    s.drop(-1.6, -0.4, 0.4, 1.6)
    s.every(1.8)
    s.arrow(-1.5, 1.7, 1.6, "LEFT", 2.5)
    s.arrow(1.5, 0.3, 1.6, "RIGHT", 2.5)
    s.bar(0.4, -0.8, 0.8, -30)
    L.append(s)

    s = Scene("A paddle swings over the middle and bats balls aside")
    s.drop(-1.3, 1.3)
    s.every(2.0)
    s.bar(-1.5, 2.1, 1.0, -28)
    s.bar(1.5, 2.1, 1.0, 28)
    s.bar(0, 0.8, 1.2, 0, motion=swing(0.9, 30))
    for x in (-1.6, 1.6):
        s.peg(x, -0.6)
    L.append(s)

    s = Scene("Pegs above a sliding ramp")
    s.drop(-1.4, 0.2, 1.4)
    s.every(1.8)
    for x in (-1.0, 0.0, 1.0):
        s.peg(x + 0.3, 2.0)
    s.bar(0, 0.4, 1.5, 18, motion=move(1.3, 1.3))
    L.append(s)

    s = Scene("An arrow that turns round every three seconds")
    s.drop(-1.0, 1.0)
    s.every(1.35)
    s.bar(-1.6, 2.0, 0.9, -25)
    s.bar(1.6, 2.0, 0.9, 25)
    s.arrow(0, 0.8, 3.6, "LEFT", 3, every=3)
    s.peg(0, -0.8, 0.2, motion=pulse(1.6, 0.4))
    L.append(s)

    # ---- NORMAL: two ideas that work together, four to eight pieces ---------------------------
    s = Scene("Pulsing pads throw the balls that hit them")
    s.drop(-1.7, 1.7)
    s.every(1.5)
    s.peg(-1.7, 1.0, 0.2, motion=pulse(2.0, 0.3))
    s.peg(1.7, 1.0, 0.2, motion=pulse(2.0, 0.3))
    s.peg(0, 2.0, 0.18, motion=pulse(2.6, 0.5))
    s.bar(-1.9, -0.6, 0.8, 30)
    s.bar(1.9, -0.6, 0.8, -30)
    s.roof(-1.8)
    L.append(s)

    s = Scene("Flippers tip the balls one way, then the other")
    s.drop(-1.1, 1.1)
    s.every(1.15)
    s.bar(-1.1, 1.5, 1.3, 0, motion=flip(1.6, 30))
    s.bar(1.1, 1.5, 1.3, 0, motion=flip(1.6, 30, instant=True))
    s.peg(0, 0.3, 0.16)
    s.bar(-1.8, -0.7, 0.8, 30)
    s.bar(1.8, -0.7, 0.8, -30)
    L.append(s)

    s = Scene("An arrow that turns round at every ball")
    s.drop(-0.6, 0.6)
    s.every(0.85)
    s.bar(-1.5, 2.1, 1.2, -25)
    s.bar(1.5, 2.1, 1.2, 25)
    s.peg(0, 1.0, 0.2)
    s.arrow(0, -1.2, 3.4, "RIGHT", 3.5, at_each_ball=True)
    s.peg(-1.9, -0.2, 0.18, motion=pulse(2.0, 0.4))
    s.peg(1.9, -0.2, 0.18, motion=pulse(2.0, 0.4))
    s.peg(-1.4, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("Random portals: one ring in, two rings out")
    s.drop(-0.9, 0.9)
    s.every(0.85)
    s.bar(-1.2, 2.2, 1.2, -25)
    s.bar(1.2, 2.2, 1.2, 25)
    s.portal_in(0, 1.0, one_to_one=False)
    s.portal_out(-1.9, -0.6)
    s.portal_out(1.9, -0.6)
    s.peg(-1.9, 0.8, 0.15)
    s.peg(1.9, 0.8, 0.15)
    s.peg(-1.85, -1.9, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.85, -1.9, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("An arrow across the whole screen sweeps every ball sideways")
    s.drop(-1.6, -0.4, 1.2)
    s.every(1.8)
    s.arrow(0, 1.6, 12, "RIGHT", 1.5)
    for x in (-1.2, 0.0, 1.2):
        s.peg(x, 0.4)
    s.bar(-1.0, -1.0, 1.0, -25, motion=move(1.1, 0.7))
    s.roof(-1.9)
    L.append(s)

    s = Scene("Two sliding ramps cross each other")
    s.drop(-1.2, 1.2)
    s.every(0.8)
    s.bar(0, 1.8, 1.4, -20, motion=move(1.2, 1.2))
    s.bar(0, 0.2, 1.4, 20, motion=move(1.2, 1.2, side=3.14))
    s.peg(-1.9, 1.0, 0.15)
    s.peg(1.9, 1.0, 0.15)
    s.bar(0, -1.4, 0.8, 25, motion=spin(60))
    s.peg(-1.2, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("The portal's exit sits over a spinning bar")
    s.drop(-1.5, 1.5)
    s.every(0.9)
    s.portal_in(-1.5, 1.8)
    s.portal_out(1.0, 1.2)
    s.bar(1.0, 0.0, 1.4, 0, motion=spin(70))
    s.bar(-0.5, 0.6, 1.2, -25)
    s.peg(-1.4, -0.8, 0.2, motion=pulse(2.0, 0.5))
    L.append(s)

    s = Scene("A timed arrow at random speeds over a row of pegs")
    s.drop(-0.5, 0.5)
    s.every(1.3)
    s.arrow(0, 2.1, 4.0, "LEFT", 3, every=2.5, random_speed=True)
    for x in (-1.5, -0.5, 0.5, 1.5):
        s.peg(x, 0.4)
    s.bar(-1.0, 1.0, 0.8, 0, motion=flip(1.8, 28))
    s.bar(1.0, 1.0, 0.8, 0, motion=flip(1.8, 28))
    s.bar(-2.0, 1.2, 0.6, -30)
    s.bar(2.0, 1.2, 0.6, 30)
    L.append(s)

    s = Scene("Flippers feed an arrow low over the bucket")
    s.drop(-1.7, 1.7)
    s.every(0.85)
    s.bar(-1.1, 1.8, 1.3, 0, motion=flip(1.4, 28))
    s.bar(1.1, 1.8, 1.3, 0, motion=flip(1.9, 28))
    s.peg(0, 0.6, 0.18)
    s.arrow(0, -1.4, 3.2, "RIGHT", 2.5, every=3.2)
    s.bar(-2.0, -0.2, 0.7, -30)
    L.append(s)

    s = Scene("Three drop points, a swinging gate and pulsing pegs")
    s.drop(-1.6, 0, 1.6)
    s.every(0.85)
    s.bar(0, 1.6, 1.6, 0, motion=swing(1.8, 40))
    s.peg(-1.4, 0.4, 0.18, motion=pulse(2.2, 0.5))
    s.peg(1.4, 0.4, 0.18, motion=pulse(2.2, 0.5))
    s.bar(0, -0.8, 1.0, 25, motion=move(1.4, 0.9))
    s.arrow(0, -1.9, 2.4, "LEFT", 2.5, at_each_ball=True)
    L.append(s)

    # ---- HARD: everything the player knows, together, six to twelve pieces ---------------------
    s = Scene("Low arrows: the turn comes late")
    s.drop(-2.0, -0.7, 0.7, 2.0)
    s.every(0.58)
    for x in (-1.0, 1.0):
        s.peg(x, 1.6)
    s.bar(0, 0.6, 0.9, 25, motion=spin(90))
    s.arrow(-1.1, -1.5, 2.0, "RIGHT", 3.5)
    s.arrow(1.1, -1.0, 2.0, "LEFT", 3.5)
    s.bar(-2.0, 0.2, 0.6, -30)
    s.roof(-2.3)
    s.bar(0, -0.4, 0.8, 0, motion=spin(150))
    s.peg(1.9, 0.4, 0.2, motion=pulse(2.4, 0.5))
    s.peg(1.5, -2.4, 0.16, motion=pulse(2.8, 0.5))
    s.peg(-1.5, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("Random portals with their exits far apart")
    s.drop(-0.7, 0.7)
    s.every(0.58)
    s.portal_in(0, 1.7, one_to_one=False)
    s.bar(-1.1, 2.3, 1.0, -25)
    s.bar(1.1, 2.3, 1.0, 25)
    s.portal_out(-2.0, -1.2)
    s.portal_out(0, 0.2)
    s.portal_out(2.0, -1.2)
    s.bar(0, -0.9, 1.0, 0, motion=flip(1.3, 30, instant=True))
    s.peg(-1.3, 0.6, 0.15)
    s.peg(-1.0, -2.3, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.3, 0.6, 0.15)
    s.arrow(0, -2.0, 2.2, "RIGHT", 3, at_each_ball=True)
    s.peg(1.4, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("An arrow across the whole screen turns every two seconds")
    s.drop(-1.5, 0, 1.5)
    s.every(0.7)
    for x in (-1.5, -0.5, 0.5, 1.5):
        s.peg(x, 1.8)
    s.arrow(0, 0.7, 12, "RIGHT", 3, every=2)
    s.bar(-1.0, -0.6, 1.0, 0, motion=swing(1.5, 35))
    s.bar(1.0, -0.6, 1.0, 0, motion=swing(1.9, 35))
    s.peg(0, -1.6, 0.2, motion=pulse(2.6, 0.6))
    s.bar(-2.0, -1.8, 0.6, 30)
    L.append(s)

    s = Scene("A column of spinning bars")
    s.drop(-0.6, 0.6)
    s.every(0.55)
    s.bar(0, 1.8, 1.3, 0, motion=spin(90))
    s.bar(0, 0.0, 1.3, 0, motion=spin(-120))
    s.bar(-1.6, 1.0, 0.9, -30)
    s.bar(1.6, 1.0, 0.9, 30)
    s.peg(-1.5, -1.0, 0.2, motion=pulse(2.2, 0.5))
    s.peg(1.5, -1.0, 0.2, motion=pulse(2.2, 0.5))
    s.bar(0, -1.5, 0.9, 22, motion=move(1.6, 1.0))
    s.roof(-2.3)
    s.arrow(0, 0.9, 1.2, "RIGHT", 3, every=1.5)
    L.append(s)

    s = Scene("A flipper and a slider move at once")
    s.drop(-1.9, -0.6, 0.6, 1.9)
    s.every(0.5)
    s.bar(0, 1.8, 1.6, 0, motion=flip(1.2, 30))
    s.bar(0, 0.0, 1.4, -22, motion=move(1.6, 1.3))
    s.peg(-1.8, 0.9, 0.15)
    s.peg(1.8, 0.9, 0.15)
    s.arrow(-1.0, -1.5, 1.8, "LEFT", 3, every=1.7)
    s.arrow(1.0, -1.5, 1.8, "RIGHT", 3, every=1.7)
    s.roof(-2.3)
    s.peg(-1.6, -2.3, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.6, -2.3, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("Under a portal, an arrow that turns at every ball")
    s.drop(-1.8, -0.6, 1.8)
    s.every(0.58)
    s.portal_in(-1.8, 1.7)
    s.portal_out(0, 1.0)
    s.arrow(0, -0.6, 3.6, "LEFT", 3, at_each_ball=True)
    s.bar(1.6, 1.6, 1.0, 25)
    s.peg(1.0, 0.2, 0.15)
    s.peg(-1.5, -1.4, 0.2, motion=pulse(2.4, 0.6))
    s.roof(-2.3)
    s.bar(1.4, 0.0, 0.9, 0, motion=flip(1.5, 30))
    s.peg(1.8, -2.4, 0.16, motion=pulse(2.8, 0.5))
    s.peg(-1.8, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("A diamond of pulsing pegs, quick drops")
    s.drop(-1.2, 0, 1.2)
    s.every(0.7)
    for x, y in ((0, 1.8), (-0.9, 0.8), (0.9, 0.8), (0, -0.2)):
        s.peg(x, y, 0.2, motion=pulse(2.4, 0.6))
    s.bar(-1.8, 1.6, 0.8, -30)
    s.bar(1.8, 1.6, 0.8, 30)
    s.bar(-1.4, -1.4, 1.0, 0, motion=swing(2.0, 40))
    s.bar(1.4, -1.4, 1.0, 0, motion=swing(2.3, 40))
    s.arrow(0, -2.1, 1.6, "RIGHT", 3, at_each_ball=True)
    s.peg(0, -1.2, 0.12)
    s.peg(-1.6, -2.4, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.6, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("A row of swinging paddles bats balls about")
    s.drop(-1.5, -0.5, 0.5, 1.5)
    s.every(0.52)
    for i, x in enumerate((-1.4, 0, 1.4)):
        s.bar(x, 0.9 - 0.4 * (i % 2), 1.0, 0, motion=swing(1.6 + 0.3 * i, 45))
    for x in (-0.7, 0.7):
        s.peg(x, 1.9)
    s.arrow(0, -1.2, 12, "LEFT", 2.5, every=2.2)
    s.peg(-1.2, -2.0, 0.18, motion=pulse(2.5, 0.5))
    s.peg(1.2, -2.0, 0.18, motion=pulse(2.5, 0.5))
    s.bar(0, -2.2, 0.6, 0, motion=flip(1.1, 30, instant=True))
    s.peg(-1.9, -2.4, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("Everything moves: a slider, a spinner and a timed arrow")
    s.drop(-1.4, 0, 1.4)
    s.every(0.5)
    s.bar(0, 2.1, 1.3, -20, motion=move(1.4, 1.2))
    s.bar(-1.0, 0.8, 1.2, 0, motion=spin(80))
    s.bar(1.2, 0.6, 1.0, 0, motion=flip(1.3, 30))
    s.arrow(0.6, -0.8, 3.0, "RIGHT", 3, every=1.8)
    s.peg(-1.6, -1.2, 0.2, motion=pulse(2.4, 0.6))
    s.bar(0.4, -2.0, 0.9, 0, motion=swing(2.2, 40))
    s.peg(0, 1.4, 0.14)
    s.arrow(-1.2, -2.4, 1.2, "LEFT", 3, at_each_ball=True)
    L.append(s)

    s = Scene("The gauntlet: random portals, flippers and a switching arrow")
    s.drop(-1.6, 0, 1.6)
    s.every(0.62)
    s.portal_in(0, 2.1, one_to_one=False)
    s.portal_out(-1.6, 0.8)
    s.portal_out(1.6, 0.8)
    s.bar(-1.6, -0.3, 1.2, 0, motion=flip(1.1, 30))
    s.bar(1.6, -0.3, 1.2, 0, motion=flip(1.3, 30, instant=True))
    s.arrow(0, -1.5, 12, "LEFT", 2.5, at_each_ball=True)
    s.bar(0, 0.4, 0.8, 0, motion=spin(100))
    s.peg(0, -2.2, 0.18, motion=pulse(2.6, 0.5))
    s.bar(-0.9, 1.8, 0.7, 0, motion=move(1.5, 0.4))
    L.append(s)
    return L


# ============================================================================================
# REVERSE mode: timing. The player drops above the line; obstacles reward a well-timed tap,
# and the more of them move below the line the harder the tap is to time.
# ============================================================================================

def reverse_levels():
    L = []

    # ---- EASY (line at -2.5) --------------------------------------------------------------
    s = Scene("Drop anywhere: two ramps roll balls to the middle")
    s.bar(-1.4, 0.6, 1.6, -20)
    s.bar(1.4, 0.6, 1.6, 20)
    s.peg(0, 2.0, 0.2)
    L.append(s)

    s = Scene("Pegs in a row: drop between them or bounce off")
    for x in (-1.6, -0.8, 0, 0.8, 1.6):
        s.peg(x, 0.4)
    s.bar(-1.7, 1.8, 0.9, -25)
    s.bar(1.7, 1.8, 0.9, 25)
    L.append(s)

    s = Scene("Drop ahead of the bucket: the arrow carries balls to the right")
    s.arrow(-0.6, -1.0, 3.2, "RIGHT", 3)
    s.peg(-1.2, 1.0, 0.18)
    s.peg(0.6, 1.6, 0.18)
    L.append(s)

    s = Scene("A portal puts balls straight onto the bucket's path")
    s.portal_in(-1.4, 1.2)
    s.portal_out(1.2, -1.4)
    s.bar(1.2, -0.3, 1.0, 25)
    s.peg(-0.2, 0.2, 0.16)
    L.append(s)

    s = Scene("A sliding bar: drop when it is out of the way")
    s.bar(0, -0.6, 1.6, -18, motion=move(1.0, 1.2))
    s.peg(-1.4, 1.2, 0.18)
    s.peg(1.4, 1.2, 0.18)
    L.append(s)

    s = Scene("A slowly spinning bar: drop when its way is clear")
    s.bar(0, -0.4, 1.8, 0, motion=spin(45))
    s.bar(-1.8, 1.0, 0.8, -28)
    s.bar(1.8, 1.0, 0.8, 28)
    L.append(s)

    s = Scene("Two arrows, two lanes, two ways")
    s.arrow(-1.2, -0.8, 2.0, "RIGHT", 2.5)
    s.arrow(1.2, -0.8, 2.0, "LEFT", 2.5)
    s.peg(0, 0.8, 0.2)
    s.bar(0, -1.9, 0.7, 25)
    L.append(s)

    s = Scene("A paddle swings to and fro in the middle")
    s.bar(0, -0.8, 1.6, 0, motion=swing(1.0, 30))
    s.peg(-1.3, 0.8, 0.16)
    s.peg(1.3, 0.8, 0.16)
    s.bar(0, 1.6, 0.8, 25)
    L.append(s)

    s = Scene("A pulsing pad bounces balls that fall on it")
    s.peg(0.1, -0.6, 0.3, motion=pulse(2.2, 0.9))
    s.bar(-1.6, 0.8, 1.0, -25)
    s.bar(1.6, 0.8, 1.0, 25)
    s.peg(0, 1.8, 0.14)
    L.append(s)

    s = Scene("An arrow that turns round every three seconds")
    s.arrow(0, -1.2, 3.8, "RIGHT", 3, every=2.5)
    s.peg(-1.0, 0.6, 0.18)
    s.peg(1.0, 0.6, 0.18)
    s.bar(0, 1.7, 1.0, 0, motion=flip(3, 25))
    L.append(s)

    # ---- NORMAL (line at -1) --------------------------------------------------------------
    s = Scene("A flipper under the line tips balls one way, then the other")
    s.bar(0, -1.6, 1.0, 0, motion=flip(2.2, 25, instant=True))
    s.peg(-1.4, -2.1, 0.18)
    s.peg(1.4, -2.1, 0.18)
    s.bar(-1.6, 0.8, 1.0, -25)
    s.bar(1.6, 0.8, 1.0, 25)
    s.peg(0, 1.6, 0.2, motion=pulse(2.0, 0.4))
    s.peg(0.9, -2.5, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("Random portals under the line: one ring in, two out")
    s.portal_in(0, -1.9, one_to_one=False)
    s.portal_out(-1.6, 2.0)
    s.portal_out(1.6, 2.0)
    s.restrict((-2.9, -1.0), (-0.7, -1.0), (-0.5, 0.4), (0.5, 0.4), (0.7, -1.0), (2.9, -1.0))
    s.peg(-1.6, 0.6, 0.18)
    s.peg(1.6, 0.6, 0.18)
    s.bar(-1.2, -2.0, 0.8, 0, motion=swing(1.6, 35))
    s.bar(1.2, -2.0, 0.8, 0, motion=swing(1.9, 35))
    s.peg(-0.6, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.2, -2.2, 0.2, motion=pulse(2.6, 0.6))
    L.append(s)

    s = Scene("An arrow under the line turns round at every ball")
    s.arrow(0, -2.0, 4.0, "RIGHT", 3, at_each_ball=True)
    s.peg(0, -1.3, 0.18, motion=pulse(2.2, 0.5))
    s.bar(-1.6, 0.4, 1.0, -25)
    s.bar(1.6, 0.4, 1.0, 25)
    s.peg(0, 1.6, 0.16)
    s.peg(1.0, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.peg(-1.1, -2.2, 0.2, motion=pulse(2.6, 0.6))
    L.append(s)

    s = Scene("A gate slides under the line: drop through its gap")
    s.bar(-1.4, -2.0, 1.4, -15, motion=move(0.45, 0.5))
    s.bar(1.4, -2.0, 1.4, 15, motion=move(0.45, 0.5))
    s.peg(0, -1.4, 0.16)
    s.bar(0, 0.8, 1.2, 0, motion=spin(50))
    s.peg(-1.6, 1.8, 0.16)
    s.peg(1.6, 1.8, 0.16)
    s.peg(0, 2.2, 0.18, motion=pulse(2.2, 0.4))
    s.peg(-0.2, -2.2, 0.2, motion=pulse(2.6, 0.6))
    L.append(s)

    s = Scene("An arrow across the whole screen, under the line")
    s.arrow(0, -2.2, 12, "LEFT", 3)
    s.bar(-1.0, -1.5, 1.0, 0, motion=flip(1.9, 25))
    s.bar(1.0, -1.5, 1.0, 0, motion=flip(2.3, 25))
    for x in (-1.2, 0, 1.2):
        s.peg(x, 1.0)
    s.peg(-0.8, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.0, -2.2, 0.2, motion=pulse(2.6, 0.6))
    L.append(s)

    s = Scene("A spinning bar under the line")
    s.bar(0, -2.0, 1.6, 0, motion=spin(80))
    s.restrict((-2.9, -1.0), (-1.0, -1.0), (-0.8, 0.2), (0.8, 0.2), (1.0, -1.0), (2.9, -1.0))
    s.peg(-1.7, -1.6, 0.2, motion=pulse(2.4, 0.5))
    s.peg(1.7, -1.6, 0.2, motion=pulse(2.4, 0.5))
    s.bar(-1.4, 1.2, 0.9, -25)
    s.bar(1.4, 1.2, 0.9, 25)
    s.arrow(0, -1.3, 1.4, "LEFT", 2.5, every=3)
    s.peg(0.9, -2.5, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("A portal pair and a pulsing pad")
    s.portal_in(-1.5, 0.2)
    s.portal_out(1.0, -1.5)
    s.peg(-0.3, -2.0, 0.22, motion=pulse(2.0, 0.6))
    s.bar(1.6, -2.2, 0.8, 0, motion=spin(90))
    s.bar(-1.5, 1.4, 1.0, 25)
    s.peg(0.6, 1.2, 0.16)
    s.peg(-1.2, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.9, -2.2, 0.2, motion=pulse(2.6, 0.6))
    L.append(s)

    s = Scene("A timed arrow at random speeds")
    s.arrow(0, -1.4, 3.6, "LEFT", 2.5, every=6, random_speed=True)
    s.peg(-1.0, 1.0)
    s.peg(1.0, 1.0)
    s.bar(-1.3, -2.2, 0.9, 0, motion=swing(2.0, 40))
    s.bar(1.3, -2.2, 0.9, 0, motion=swing(2.4, 40))
    s.bar(0, 2.0, 1.0, 0, motion=move(1.0, 0.8))
    s.peg(0.8, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.peg(-0.9, -2.2, 0.2, motion=pulse(2.6, 0.6))
    L.append(s)

    s = Scene("Two paddles swing under the line")
    s.bar(-1.0, -2.0, 1.5, 0, motion=swing(1.6, 38))
    s.bar(1.0, -1.7, 1.5, 0, motion=swing(1.9, 38))
    s.peg(0, 2.2, 0.18, motion=pulse(2.4, 0.5))
    s.arrow(0, 1.2, 3.0, "RIGHT", 2.5, every=3)
    s.peg(-1.5, 2.0, 0.16)
    s.peg(0, -1.5, 0.08)
    s.bar(-2.2, -1.3, 1.0, -30)
    s.bar(2.2, -1.3, 1.0, 30)
    s.arrow(0, -2.6, 2.4, "LEFT", 3, at_each_ball=True)
    L.append(s)

    s = Scene("Flippers above the line, an arrow that turns on a timer below it")
    s.bar(-1.0, 1.4, 1.3, 0, motion=flip(2.4, 25, instant=True))
    s.bar(1.0, 1.4, 1.3, 0, motion=flip(2.4, 25, instant=True))
    s.arrow(0, -1.6, 3.2, "LEFT", 2.5, every=6)
    s.peg(0, -2.3, 0.2, motion=pulse(2.6, 0.6))
    s.bar(-1.8, -2.0, 0.7, 0, motion=spin(100))
    s.peg(0, 0.2, 0.16)
    s.peg(1.0, -2.5, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    # ---- HARD (line at 0) -----------------------------------------------------------------
    s = Scene("Random portals: one ring in, three rings out")
    s.portal_in(0, -1.0, one_to_one=False)
    s.portal_out(-1.8, 0.5)
    s.portal_out(0, 1.9)
    s.portal_out(1.8, 0.5)
    s.restrict((-2.9, 0), (-0.8, 0), (-0.6, 1.6), (0.6, 1.6), (0.8, 0), (2.9, 0))
    s.bar(-1.4, -1.9, 1.0, 0, motion=swing(2.0, 40))
    s.bar(1.4, -1.9, 1.0, 0, motion=swing(2.4, 40))
    s.peg(-1.8, -0.6, 0.2, motion=pulse(2.4, 0.5))
    s.peg(1.8, -0.6, 0.2, motion=pulse(2.4, 0.5))
    s.arrow(0, -2.4, 1.6, "RIGHT", 3, at_each_ball=True)
    L.append(s)

    s = Scene("An arrow across the whole screen turns every two seconds")
    s.arrow(0, -0.6, 12, "RIGHT", 3, every=4)
    s.bar(-1.2, -1.6, 1.0, 0, motion=spin(40))
    s.bar(1.2, -1.6, 1.0, 0, motion=spin(-40))
    s.peg(0, 2.2, 0.2, motion=pulse(2.6, 0.6))
    for x in (-1.2, 0, 1.2):
        s.peg(x, 1.4)
    s.bar(-2.0, -2.3, 0.6, 30)
    L.append(s)

    s = Scene("Two spinning bars and a peg between them under the line")
    s.bar(-1.0, -1.0, 1.3, 0, motion=spin(70))
    s.bar(1.0, -2.0, 1.3, 0, motion=spin(-70))
    s.peg(0.05, -1.5, 0.16)
    s.peg(-1.5, 2.2, 0.2, motion=pulse(2.4, 0.6))
    s.arrow(1.2, -0.5, 1.6, "LEFT", 3, at_each_ball=True)
    s.bar(0, 1.4, 1.0, 0, motion=flip(2.0, 25))
    L.append(s)

    s = Scene("A sliding gate over an arrow")
    s.bar(-1.3, -1.0, 1.4, -15, motion=move(0.9, 0.8))
    s.bar(1.3, -1.0, 1.4, 15, motion=move(0.9, 0.8))
    s.arrow(0, -2.2, 3.2, "RIGHT", 2.5, at_each_ball=True)
    s.peg(0, -1.6, 0.18, motion=pulse(2.4, 0.5))
    s.bar(-1.8, -2.0, 0.6, 0, motion=spin(110))
    s.bar(1.8, -2.0, 0.6, 0, motion=flip(1.0, 30))
    s.peg(0, 1.2, 0.16)
    s.peg(-0.9, -2.5, 0.16, motion=pulse(2.8, 0.5))
    L.append(s)

    s = Scene("Flippers in a zigzag round a peg")
    s.bar(-1.0, -0.8, 1.2, 0, motion=flip(1.8, 25, instant=True))
    s.bar(1.0, -1.8, 1.2, 0, motion=flip(2.2, 25, instant=True))
    s.peg(0.05, -1.3, 0.16)
    s.peg(-1.4, -2.2, 0.2, motion=pulse(2.6, 0.6))
    s.bar(1.6, -0.5, 0.7, 0, motion=spin(100))
    s.peg(-1.7, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.peg(1.7, -2.5, 0.16, motion=pulse(2.8, 0.5))
    s.arrow(0, 1.4, 3.0, "LEFT", 3, every=2.5)
    s.arrow(0, -2.5, 2.0, "RIGHT", 3, at_each_ball=True)
    L.append(s)

    s = Scene("Pulsing pegs under the line")
    for x, y in ((-1.2, -0.8), (0, -1.4), (1.2, -0.8), (-0.6, -2.3), (0.6, -2.3)):
        s.peg(x, y, 0.16, motion=pulse(2.2, 0.6))
    s.bar(-1.9, -1.6, 0.7, 0, motion=swing(2.2, 40))
    s.bar(1.9, -1.6, 0.7, 0, motion=swing(2.6, 40))
    s.arrow(0, 1.2, 3.4, "RIGHT", 3, every=2)
    s.peg(0, 2.2, 0.14)
    s.bar(0, -0.4, 0.6, 0, motion=spin(120))
    L.append(s)

    s = Scene("Portals above an arrow that turns at every ball")
    s.portal_in(-1.6, 1.2)
    s.portal_out(0.4, -0.6)
    s.arrow(0, -1.8, 3.8, "RIGHT", 4, at_each_ball=True)
    s.bar(1.4, 1.6, 1.2, 25)
    s.peg(-1.6, -2.4, 0.18, motion=pulse(2.8, 0.5))
    s.peg(1.0, -2.5, 0.18, motion=pulse(2.8, 0.5))
    s.peg(-1.0, -1.2, 0.2, motion=pulse(2.4, 0.6))
    s.bar(1.4, -1.1, 0.8, 0, motion=spin(140))
    s.bar(0, -2.4, 0.9, 0, motion=flip(0.9, 30))
    L.append(s)

    s = Scene("A swinging paddle over a sliding bar")
    s.bar(0, -0.8, 1.8, 0, motion=swing(1.2, 38))
    s.bar(0, -2.2, 1.4, 18, motion=move(1.1, 1.1))
    s.peg(-1.8, 2.0, 0.2, motion=pulse(2.4, 0.6))
    s.peg(1.8, 2.0, 0.2, motion=pulse(2.4, 0.6))
    s.arrow(0, 1.0, 1.4, "LEFT", 3)
    s.bar(0, 1.6, 1.0, 0, motion=flip(2.2, 25))
    s.peg(-1.2, 0.8, 0.16)
    s.peg(1.2, 0.8, 0.16)
    L.append(s)

    s = Scene("Everything moves: a spinner, a slider and a timed arrow")
    s.bar(-1.0, -0.8, 1.1, 0, motion=spin(80))
    s.bar(1.0, -1.4, 1.1, -20, motion=move(1.0, 0.6))
    s.arrow(0, -2.2, 12, "LEFT", 3, every=4.5)
    s.peg(-1.4, -1.7, 0.2, motion=pulse(2.4, 0.6))
    s.bar(1.7, -0.4, 0.7, 0, motion=flip(1.1, 30))
    s.peg(0, 1.4, 0.16)
    s.bar(-1.6, 1.8, 0.8, -25)
    L.append(s)

    s = Scene("Random portals, flippers and an arrow that turns at every ball")
    s.portal_in(-1.2, 1.6, one_to_one=False)
    s.portal_out(-1.6, -0.6)
    s.portal_out(1.6, -0.6)
    s.bar(0.9, -1.2, 1.2, 0, motion=flip(1.2, 30))
    s.bar(-0.9, -1.6, 1.2, 0, motion=flip(1.5, 30, instant=True))
    s.arrow(0, -2.5, 12, "RIGHT", 4, at_each_ball=True)
    s.peg(0, 2.4, 0.2, motion=pulse(2.6, 0.6))
    s.bar(1.4, 1.4, 0.8, 0, motion=spin(90))
    s.peg(1.8, -2.0, 0.18, motion=pulse(2.8, 0.5))
    L.append(s)
    return L


# ============================================================================================
# Checks on the designs: how many pieces each level has, which kinds each mode uses, and that
# no two levels share a layout.

KINDS = ["bar or peg", "arrow", "portal", "Move", "Rotate", "Scale", "Flip"]
# Pieces per level in each band: objects with a collider or a behaviour, a group of identical
# pieces (same shape, size and behaviours, such as a row of pegs) counted once.
PIECES = {"EASY": (2, 5), "NORMAL": (4, 8), "HARD": (6, 12)}


def is_peg_turn(behaviour):
    """The slow turn every peg has so that no ball balances on it: not a spinner."""
    f = behaviour["fields"]
    return behaviour["class"] == "Rotate" and not f.get("isYoyo") and abs(f["range"]) <= 40 \
        and f["speed"] == 1


def kinds_of(obj):
    behaviours = [b for b in obj.get("behaviours", [])
                  if not (obj.get("shape", {}).get("kind") == "circle" and is_peg_turn(b))]
    kinds = set()
    for b in behaviours:
        c = b["class"]
        kinds.add({"Arrow": "arrow", "Portal": "portal"}.get(c, c))
    if not kinds:
        kinds.add("bar or peg")
    return kinds, behaviours


def pieces(scene):
    """The groups of identical pieces of a scene, and the kinds they are of."""
    groups, kinds = set(), set()
    for obj in scene.objects + scene.exits:
        k, behaviours = kinds_of(obj)
        kinds |= k
        shape = obj.get("shape") or obj.get("sprite")
        groups.add(json.dumps([shape, obj.get("scale"), behaviours], sort_keys=True))
    return groups, kinds


def layout(scene):
    return tuple(sorted((tuple(sorted(kinds_of(o)[0])), round(o["position"][0], 1),
                         round(o["position"][1], 1)) for o in scene.objects + scene.exits))


def check(mode, levels):
    """Fails on a level outside its band's piece count, a kind used in fewer than four levels
    of the mode, or two levels with one layout."""
    used = {k: 0 for k in KINDS}
    layouts = {}
    wrong = []
    for i, scene in enumerate(levels):
        band = BANDS[i // 10]
        groups, kinds = pieces(scene)
        low, high = PIECES[band]
        if not low <= len(groups) <= high:
            wrong.append(f"{mode} {band}: \"{scene.about}\" has {len(groups)} pieces, "
                         f"not {low} to {high}")
        for k in kinds:
            used[k] += 1
        key = layout(scene)
        if key in layouts:
            wrong.append(f"{mode}: \"{scene.about}\" repeats \"{layouts[key]}\"")
        layouts[key] = scene.about
    for k, n in used.items():
        if n < 4:
            wrong.append(f"{mode}: {k} appears in {n} levels, fewer than four")
    if wrong:
        sys.exit("\n".join(wrong))
    return used


# ============================================================================================

def dump(value):
    text = json.dumps(value, indent=2, ensure_ascii=False)
    # Short lists of numbers on one line, as a person writes them.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]",
                  lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]", text)
    return text + "\n"


# Ball counts by place in a band: more balls further on. A REVERSE ball waits for the tap
# before it, so REVERSE levels have fewer, to stay within a minute.
BALLS = {
    "NORMAL": {"EASY": [10, 10, 11, 12, 12, 13, 13, 14, 14, 15],
               "NORMAL": [12, 13, 14, 15, 15, 16, 17, 18, 19, 20],
               "HARD": [21, 21, 22, 22, 23, 23, 24, 24, 25, 25]},
    "REVERSE": {"EASY": [10, 10, 10, 11, 11, 11, 12, 12, 12, 12],
                "NORMAL": [12, 12, 12, 13, 13, 13, 14, 14, 14, 15],
                "HARD": [15, 15, 15, 15, 15, 15, 15, 15, 15, 15]},
}
# The order the designs are played in within each band (numbers as written above, 1 to 10),
# from the easiest to the hardest as the level bot finds them.
ORDER = {
    "NORMAL": {"EASY": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
               "NORMAL": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
               "HARD": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]},
    "REVERSE": {"EASY": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
                "NORMAL": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
                "HARD": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]},
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    catalogue = {}
    for mode, levels, first_scene in (("NORMAL", normal_levels(), 1),
                                      ("REVERSE", reverse_levels(), 31)):
        assert len(levels) == 30, f"{mode}: {len(levels)} levels"
        check(mode, levels)
        bands = []
        for b, band in enumerate(BANDS):
            entries = []
            for n in range(10):
                scene = levels[b * 10 + ORDER[mode][band][n] - 1]
                balls = BALLS[mode][band][n]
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
