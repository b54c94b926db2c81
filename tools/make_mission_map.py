#!/usr/bin/env python3
"""Writes the mission map's screen templates: the campaign map drawn from shapes, its items and
the top bar, and the mission briefing. Run from the repository root; the output is committed, so run it again after a
change here:

    python3 tools/make_mission_map.py

The map is three bands, taiga in the north, desert in the middle and jungle in the south; each
mission's item sits in the band of its region and a route joins them in order. The art is cut
into columns of kChunk units so the screen can switch off what lies outside the view.
"""
import json
import math
import random
from pathlib import Path

OUT = Path("assets/templates/Screens")

# Region of each mission, 1 to 37: J jungle, D desert, T taiga.
REGIONS = "JJJJDJDTDJDJJTDDJDTJTDTJDTJDTJTTJDTJT"
ITEMS = 38  # the last one waits for a mission not made yet
STEP = 180.0  # between items along x
LEFT = 120.0
WIDTH = LEFT * 2 + STEP * (ITEMS - 1)
HEIGHT = 480.0  # the content; the bands run on past it above and below
BAND_Y = {"J": 92.0, "D": 240.0, "T": 388.0}
CHUNK = 320.0

JUNGLE = {"ground": "#2f6b3a", "light": "#3f8448", "dark": "#1f4d2a", "trunk": "#6b4a2b", "frond": "#58a650"}
DESERT = {"ground": "#c99a52", "light": "#ddb56c", "dark": "#a8703c", "rock": "#8e6a44", "water": "#4fa3c7"}
TAIGA = {"ground": "#56776e", "light": "#6b8c80", "tree": "#1e4536", "rock": "#8b98a1", "snow": "#eef3f6",
         "ice": "#b9d9e6"}
ROUTE_EDGE = "#3a2a1acc"
ROUTE = "#f6ecd2"


def rect(name, x, y, w, h, color, shape="Rectangle", rotation=0.0, radius=None, outline=None, children=None,
         raycast=False, active=True):
    if shape == "Circle":
        # Round to the eye for half the geometry of the circle shape.
        shape, radius = "RoundedRectangle", min(w, h) / 2
    img = {"type": "Image", "color": color, "raycastTarget": raycast}
    if shape != "Rectangle":
        img["shape"] = shape
    if radius is not None:
        img["cornerRadius"] = round(radius, 1)
    if outline is not None:
        img["outline"] = outline
    rt = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [round(x, 1), round(y, 1)],
          "sizeDelta": [round(w, 1), round(h, 1)]}
    if rotation:
        rt["rotation"] = round(rotation, 1)
    o = {"name": name, "components": [rt, img]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def centred(name, x, y, w, h, color, **kw):
    """A shape centred on (x, y) of its parent's rect, anchored to the parent's centre."""
    o = rect(name, x, y, w, h, color, **kw)
    o["components"][0]["anchorMin"] = [0.5, 0.5]
    o["components"][0]["anchorMax"] = [0.5, 0.5]
    return o


def item_positions():
    pos = []
    for i in range(ITEMS):
        region = REGIONS[i] if i < len(REGIONS) else "D"
        jitter = (-14.0, 10.0, 16.0, -8.0)[i % 4]
        pos.append((LEFT + STEP * i, BAND_Y[region] + jitter))
    return pos


def distance_to_route(p, pos):
    best = 1e9
    for (ax, ay), (bx, by) in zip(pos, pos[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy))
    return best


# ---- art, one column at a time ----

def band(name, bottom, top, color):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, bottom],
         "sizeDelta": [0, top - bottom]},
        {"type": "Image", "color": color, "raycastTarget": False}]}


def conifer(n, x, y, s):
    return [rect(f"{n}a", x, y - 10 * s, 30 * s, 30 * s, TAIGA["tree"], rotation=45),
            rect(f"{n}b", x, y + 8 * s, 22 * s, 22 * s, TAIGA["tree"], rotation=45)]


def canopy(n, x, y, s):
    return [rect(f"{n}a", x - 12 * s, y, 30 * s, 30 * s, JUNGLE["dark"], rotation=45),
            rect(f"{n}b", x + 12 * s, y + 6 * s, 36 * s, 36 * s, JUNGLE["dark"], rotation=45)]


def palm(n, x, y, s):
    return [rect(f"{n}t", x, y - 8 * s, 5 * s, 28 * s, JUNGLE["trunk"], rotation=-6),
            rect(f"{n}f1", x - 9 * s, y + 7 * s, 26 * s, 9 * s, JUNGLE["frond"], rotation=22),
            rect(f"{n}f2", x + 9 * s, y + 7 * s, 26 * s, 9 * s, JUNGLE["frond"], rotation=-22)]


def chunk_art(k, rng, pos):
    x0 = k * CHUNK
    w = min(CHUNK, WIDTH - x0)
    cx = x0 + w / 2
    parts = []
    # Ragged edges between the bands: the canopy reaches into the desert, ridges bite into it.
    parts.append(rect("Edge", x0 + w * 0.3, 160, 70, 70, JUNGLE["ground"], rotation=45))
    for i in range(2):
        parts.append(rect(f"Ridge{i}", x0 + (i + 0.5) * w / 2, 330, 80, 80, TAIGA["ground"], rotation=45))

    def free(x, y, clear=58.0):
        return 8 < x < WIDTH - 8 and distance_to_route((x, y), pos) > clear

    def place(count, ylo, yhi, make, clear=58.0):
        made = 0
        for _ in range(count * 8):
            if made == count:
                break
            x, y = x0 + rng.uniform(10, w - 10), rng.uniform(ylo, yhi)
            if free(x, y, clear):
                parts.extend(make(f"{len(parts)}", x, y, rng.uniform(0.8, 1.2)))
                made += 1

    # Jungle: a canopy tree, every other column a palm.
    place(1, 5, 150, lambda n, x, y, s: canopy(f"Tree{n}", x, y, s))
    if k % 2 == 0:
        place(1, 10, 150, lambda n, x, y, s: palm(f"Palm{n}", x, y, s))
    # Desert: mesas with a lit top, boulders, an oasis now and then.
    if k % 3 == 0:
        place(1, 190, 290, lambda n, x, y, s: [
            rect(f"Mesa{n}", x, y, 70 * s, 38 * s, DESERT["dark"]),
            rect(f"MesaTop{n}", x, y + 15 * s, 70 * s, 8 * s, DESERT["light"])])
    elif k % 4 == 1:
        place(1, 190, 290, lambda n, x, y, s: [rect(f"Oasis{n}", x, y, 60 * s, 20 * s, DESERT["water"])]
              + palm(f"OasisPalm{n}", x + 22 * s, y + 12 * s, 0.8 * s), 60)
    else:
        place(1, 180, 305, lambda n, x, y, s: [rect(f"Rock{n}", x, y, 16 * s, 16 * s, DESERT["rock"], rotation=30)], 40)
    # Taiga: conifers, every other column a snowy peak, now and then a frozen lake.
    if k % 2 == 0:
        place(1, 420, 470, lambda n, x, y, s: [rect(f"Peak{n}", x, y, 90 * s, 90 * s, TAIGA["rock"], rotation=45),
                                               rect(f"Snow{n}", x, y + 24 * s, 36 * s, 36 * s, TAIGA["snow"], rotation=45)], 70)
    place(1 + k % 2, 345, 470, lambda n, x, y, s: conifer(f"Fir{n}", x, y, s), 50)
    if k % 6 == 3:
        place(1, 350, 440, lambda n, x, y, s: [rect(f"Lake{n}", x, y, 90 * s, 26 * s, TAIGA["ice"], rotation=4)], 65)
    # The column's own rect spans its x range, so the screen can tell where it lies; its
    # pieces are placed from the column's left edge.
    for part in parts:
        at = part["components"][0]["anchoredPosition"]
        at[0] = round(at[0] - x0, 1)
    return {"name": f"Art{k}", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [x0, 0],
         "sizeDelta": [w, HEIGHT]}], "children": parts}


def route(pos):
    segs = []
    for i, ((ax, ay), (bx, by)) in enumerate(zip(pos, pos[1:])):
        length = math.hypot(bx - ax, by - ay)
        angle = math.degrees(math.atan2(by - ay, bx - ax))
        segs.append(rect(f"Leg{i + 1}", (ax + bx) / 2, (ay + by) / 2, length, 10, ROUTE, rotation=angle))
    return segs


# ---- the item ----

def star(name, x, y, size, color, active=True):
    return centred(name, x, y, size, size, color, rotation=45, active=active,
                   children=[centred("Point", 0, 0, size, size, color, rotation=-45)])


def padlock(name, x, y, color, behind):
    return centred(name, x, y, 28, 20, color, children=[
        centred("Shackle", 0, 18, 20, 16, color, children=[centred("Hole", 0, -2, 10, 10, behind)])])


def item_template():
    return {"name": "SelectMissionItemGUI", "components": [
        {"type": "RectTransform", "sizeDelta": [104, 104]},
        {"type": "Image", "color": "#2c4257", "shape": "RoundedRectangle", "cornerRadius": 52},
        {"type": "Button", "highlightedColor": "#d6e6f5", "pressedColor": "#b0b0b0", "disabledColor": "#8a8a8a80"},
        {"type": "SelectMissionItemGUI", "lbl_id": "Label", "locked": "locked", "completed": "completed",
         "StarsNeeded": "locked/StarsNeeded", "stars": ["Time", "Done", "Clean"],
         "openColor": "#2c4257", "lockedColor": "#5a6672", "completedColor": "#5cc46a"},
    ], "children": [
        centred("marker", 0, 0, 128, 128, "#ffffff", shape="Circle", outline=7, active=False),
        {"name": "completed", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
            # A tick at the rim; the disk itself turns green.
            centred("completed.Image", -36, 36, 30, 30, "#1c2a38", rotation=45, children=[
                centred("Short", -4, 2, 5, 10, "#ffffff"), centred("Long", 2, -3, 17, 5, "#ffffff")]),
        ]},
        centred("locked", 0, 0, 92, 92, "#00000000", children=[
            padlock("Padlock", 36, -40, "#ffd23f", "#5a6672"),
            {"name": "StarsNeeded", "active": False, "components": [
                {"type": "RectTransform", "anchoredPosition": [0, -66], "sizeDelta": [100, 30]},
                {"type": "Text", "fontSize": 24, "alignment": "MiddleCenter", "color": "#ffd23f", "raycastTarget": False}]},
        ]),
        {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "fontSize": 44, "alignment": "MiddleCenter", "raycastTarget": False}]},
        star("Time", -30, -66, 22, "#ffd23f", active=False),
        star("Done", 0, -70, 22, "#ffd23f", active=False),
        star("Clean", 30, -66, 22, "#ffd23f", active=False),
        centred("dogtag", 40, 38, 28, 19, "#c7d0d6", rotation=-20, active=False,
                children=[centred("Hole", -8, 0, 5, 5, "#1c2a38")]),
    ]}


# ---- the screen ----

def chevron():
    # Two bars meeting at the tip, which sits a little left of the button's centre.
    bar = lambda n, y, r: centred(n, 0, y, 30, 8, "#ffffff", rotation=r)
    return [bar("Up", 9.5, 45), bar("Down", -9.5, -45)]


def counter(name, x, icon, label_path_name):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "anchoredPosition": [x, 0],
         "sizeDelta": [180, 72]},
        ],
        "children": [icon, {"name": label_path_name, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-76, 0], "anchoredPosition": [30, 0]},
            {"type": "Text", "fontSize": 40, "alignment": "MiddleLeft", "raycastTarget": False}]}]}


def screen_template():
    pos = item_positions()
    rng = random.Random(12)
    chunks = [chunk_art(k, rng, pos) for k in range(math.ceil(WIDTH / CHUNK))]
    items = []
    for i, (x, y) in enumerate(pos):
        items.append({"template": "Screens/SelectMissionItemGUI", "name": f"Item{i + 1}", "overrides": {
            "RectTransform.anchorMin": [0, 0], "RectTransform.anchorMax": [0, 0],
            "RectTransform.anchoredPosition": [x, round(y, 1)], "Label:Text.text": str(i + 1)}})
    content = {"name": "Content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [WIDTH, HEIGHT]}],
        "children": [
            # The three regions run the whole width; what lies on them is cut into columns.
            {"name": "Ground", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": [band("Jungle", -300, 170, JUNGLE["ground"]), band("Desert", 160, 330, DESERT["ground"]),
                          band("Taiga", 320, 800, TAIGA["ground"])]},
            {"name": "Art", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": chunks},
            {"name": "Route", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": route(pos)},
            {"name": "Items", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": items},
        ]}
    star_icon = star("Icon", 0, 0, 30, "#ffd23f")
    star_icon["components"][0].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [38, 0]})
    tag_icon = centred("Icon", 0, 0, 36, 26, "#c7d0d6", rotation=-20, children=[centred("Hole", -10, 0, 7, 7, "#253747")])
    tag_icon["components"][0].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [38, 0]})
    return {"name": "SelectMissionGUI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "SelectMissionGUI", "btn_back": "TopBar/Back", "ownedStarsLabel": "TopBar/Stars/Count",
         "dogtags": "TopBar/Dogtags/Count", "mapScrollRect": "Map", "mapRect": "Map/Content",
         "dogTagSprites": []},
        {"type": "TextLocalizer", "LocalizableTexts": [{"ID": "MAP_TITLE", "label": "TopBar/Title"}]},
    ], "children": [
        {"name": "Map", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [0, -112]},
            {"type": "Image", "color": TAIGA["ground"]},
            {"type": "Mask"},
            {"type": "ScrollRect", "content": "Map/Content", "horizontal": True, "vertical": False}],
         "children": [content]},
        {"name": "TopBar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 112]},
            {"type": "Image", "color": "#1c2a38f2"}], "children": [
            {"template": "Screens/Widgets/IconButton", "name": "Back", "overrides": {
                "RectTransform.anchorMin": [0, 0.5], "RectTransform.anchorMax": [0, 0.5],
                "RectTransform.anchoredPosition": [80, 0],
                "Image.shape": "RoundedRectangle", "Image.cornerRadius": 48},
             "children": chevron()},
            {"name": "Title", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-600, 0], "anchoredPosition": [-140, 0]},
                {"type": "Text", "fontSize": 48, "alignment": "MiddleLeft", "bestFit": True, "minFontSize": 28,
                 "raycastTarget": False}]},
            counter("Stars", -232, star_icon, "Count"),
            counter("Dogtags", -32, tag_icon, "Count"),
        ]},
    ]}


# ---- the briefing ----

def label(name, x, y, w, h, size, key=None, color="#ffffff", align="MiddleLeft", wrap=False, best=False):
    text = {"type": "Text", "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if wrap:
        text["wrap"] = True
    if best:
        text.update({"bestFit": True, "minFontSize": 24})
    return {"name": name, "components": [
        {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}, text]}


def row(name, y, key_label, value):
    """A card of the briefing's list: what on the left, how much on the right."""
    return {"name": name, "components": [
        {"type": "RectTransform", "anchoredPosition": [259, y], "sizeDelta": [518, 42]},
        {"type": "Image", "color": "#253747", "shape": "RoundedRectangle", "cornerRadius": 16, "raycastTarget": False}],
        "children": [label("Label", -40, 0, 400, 42, 26, color="#a9bccb"),
                     label("Value", 140, 0, 200, 42, 30, align="MiddleRight")]}


def mode_icons():
    red, white, tan = "#e2553f", "#ffffff", "#c99a52"
    soldier = centred("icon_soldier", 0, 0, 88, 88, "#00000000", active=False, children=[
        centred("Head", 0, 16, 24, 24, white, shape="Circle"),
        centred("Body", 0, -16, 46, 30, white, shape="RoundedRectangle", radius=12)])
    cargo = centred("icon_cargo", 0, 0, 88, 88, "#00000000", active=False, children=[
        centred("Crate", 0, 0, 46, 46, tan, shape="RoundedRectangle", radius=5),
        centred("Slat1", 0, 0, 56, 7, "#7a5530", rotation=45),
        centred("Slat2", 0, 0, 56, 7, "#7a5530", rotation=-45),
        centred("Hook", 0, 30, 6, 16, white)])
    enemy = centred("icon_enemy", 0, 0, 88, 88, "#00000000", active=False, children=[
        centred("Ring", 0, 0, 54, 54, red, shape="Circle", outline=6),
        centred("N", 0, 22, 6, 18, red), centred("S", 0, -22, 6, 18, red),
        centred("E", 22, 0, 18, 6, red), centred("W", -22, 0, 18, 6, red),
        centred("Dot", 0, 0, 10, 10, red, shape="Circle")])
    convoy = centred("icon_convoy", 0, 0, 88, 88, "#00000000", active=False, children=[
        centred("Box", -8, 4, 38, 26, "#5cc46a", shape="RoundedRectangle", radius=4),
        centred("Cab", 20, 0, 18, 18, "#5cc46a", shape="RoundedRectangle", radius=4),
        centred("Wheel1", -16, -14, 14, 14, white, shape="Circle"),
        centred("Wheel2", 16, -14, 14, 14, white, shape="Circle")])
    return [soldier, cargo, enemy, convoy]


def pill(name, key_name, color):
    return {"name": name, "active": False, "components": [
        {"type": "RectTransform", "anchoredPosition": [-240, -160], "sizeDelta": [356, 40]},
        {"type": "Image", "color": color, "shape": "RoundedRectangle", "cornerRadius": 20, "raycastTarget": False}],
        "children": [label("Label", 0, 0, 336, 40, 24, align="MiddleCenter", best=True)]}


def briefing_template():
    panel_children = [
        {"name": "Photo", "components": [
            {"type": "RectTransform", "anchoredPosition": [-278, 83], "sizeDelta": [480, 270]},
            {"type": "Image", "color": "#ffffff", "raycastTarget": False}]},
        centred("Badge", -474, -132, 88, 88, "#2c4257", shape="Circle", children=mode_icons()),
        label("Type", -240, -112, 356, 44, 34, best=True),
        pill("TransportPreferredIcon", "BRIEFING_TRANSPORT", "#2c4257"),
        pill("AttackPreferredIcon", "BRIEFING_ATTACK", "#7a3a2e"),
        label("Title", 259, 188, 518, 60, 56, best=True),
        label("Description", 259, 120, 518, 70, 28, color="#a9bccb", align="UpperLeft", wrap=True, best=True),
        # Start first: a pad's first press lands on it.
        {"template": "Screens/Widgets/Button", "name": "Start", "overrides": {
            "RectTransform.anchoredPosition": [368, -166], "RectTransform.sizeDelta": [300, 104]}},
        {"template": "Screens/Widgets/SecondaryButton", "name": "Back", "overrides": {
            "RectTransform.anchoredPosition": [100, -166], "RectTransform.sizeDelta": [200, 96]}},
    ]
    rows = "Folder"
    return {"name": "MissionDetailsGUI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#05090db3"},
        {"type": "MissionDetailsGUI", "Title": "Panel/Title", "Description": "Panel/Description", "Type": "Panel/Type",
         "RewardText": f"{rows}/Reward/Label", "RewardAmmount": f"{rows}/Reward/Value", "timeLimit": f"{rows}/Time/Value",
         "CheckpointAmmount": f"{rows}/Checkpoints/Value", "TargetCount": f"{rows}/Targets/Value", "Photo": "Panel/Photo",
         "photos": [f"Photos/{n}" for n in PHOTOS],
         "TransportPreferredIcon": "Panel/TransportPreferredIcon", "AttackPreferredIcon": "Panel/AttackPreferredIcon",
         "icon_soldier": "Panel/Badge/icon_soldier", "icon_cargo": "Panel/Badge/icon_cargo",
         "icon_enemy": "Panel/Badge/icon_enemy", "icon_convoy": "Panel/Badge/icon_convoy",
         "btn_start": "Panel/Start", "btn_back": "Panel/Back"},
        {"type": "TextLocalizer", "LocalizableTexts": [
            {"ID": "BRIEFING_TIME_LIMIT", "label": f"{rows}/Time/Label"},
            {"ID": "BRIEFING_CHECKPOINTS", "label": f"{rows}/Checkpoints/Label"},
            {"ID": "BRIEFING_TARGETS", "label": f"{rows}/Targets/Label"},
            {"ID": "BRIEFING_TRANSPORT", "label": "Panel/TransportPreferredIcon/Label"},
            {"ID": "BRIEFING_ATTACK", "label": "Panel/AttackPreferredIcon/Label"},
            {"ID": "START", "label": "Panel/Start/Label"},
            {"ID": "back", "label": "Panel/Back/Label"}]},
    ], "children": [
        {"name": "Panel", "components": [
            {"type": "RectTransform", "sizeDelta": [1100, 500]},
            {"type": "Image", "color": "#1c2a38f2", "shape": "RoundedRectangle", "cornerRadius": 28}],
         "children": panel_children},
        # The list sits over the panel as a child of the briefing itself, where "Folder/..." finds its rows.
        {"name": "Folder", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}], "children": [
            row("Reward", 60, "", ""), row("Time", 14, "", ""), row("Checkpoints", -32, "", ""), row("Targets", -78, "", "")]}]}


# The briefing's eight photos by index (the order the mode table uses): build, cargo, soldiers,
# escort, destroy, convoy, fast rope, air support.
PHOTOS = ["Build", "Cargo", "Soldier", "Escort", "Destroy", "Convoy", "FastRope", "AirSupport"]


def write(name, doc):
    path = OUT / f"{name}.json"
    path.write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"{path}: {path.stat().st_size} bytes")


if __name__ == "__main__":
    write("SelectMissionItemGUI", item_template())
    write("SelectMissionGUI", screen_template())
    write("MissionDetailsGUI", briefing_template())
