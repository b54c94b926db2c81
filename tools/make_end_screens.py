#!/usr/bin/env python3
"""Writes the templates of the screens that end a mission: mission completed, mission failed and
the tutorial's success. Run from the repository root; the output is committed, so run it again
after a change here:

    python3 tools/make_end_screens.py

Everything is drawn from shapes and the shared widgets (docs/ui-style.md). Panels stay within
540 canvas units of height, so they fit the 591 units a 2340 x 1080 phone leaves.
"""
import json
from pathlib import Path

OUT = Path("assets/templates/Screens")

TEXT = "#ffffff"
SECONDARY = "#a9bccb"
CARD = "#253747"
CONTROL = "#2c4257"
ACCENT = "#f28c28"
GOLD = "#ffd23f"
GOOD = "#5cc46a"
BAD = "#e2553f"
LOCKED = "#6b7884"
HELICOPTERS = ["", "Sokol", "Ninja", "Cobra", "NH90", "WZ10", "Stallion", "Apache", "Halo", "Hind", "Moonpod"]
WEAPONS = ["", "M60", "Rocket", "Minigun", "", "", "TOW", "M60DoorMounted", "MinigunDoorMounted",
           "MinimiDoorMounted", "GrenadeLauncherNose", "Gunpod", "GunpodGatling", "GrenadeLauncherDoorMounted"]


def transform(x, y, w, h, anchor=(0.5, 0.5), pivot=None, rotation=0.0):
    rt = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
          "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if pivot:
        rt["pivot"] = list(pivot)
    if rotation:
        rt["rotation"] = rotation
    return rt


def node(name, x, y, w, h, components=(), children=None, active=True, **kw):
    o = {"name": name, "components": [transform(x, y, w, h, **kw), *components]}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def shape(name, x, y, w, h, color, kind="Rectangle", radius=None, outline=None, children=None, active=True, **kw):
    img = {"type": "Image", "color": color, "raycastTarget": False}
    if kind == "Circle":
        # Round to the eye for half the geometry of the circle shape.
        kind, radius = "RoundedRectangle", min(w, h) / 2
    if kind != "Rectangle":
        img["shape"] = kind
    if radius is not None:
        img["cornerRadius"] = radius
    if outline is not None:
        img["outline"] = outline
    return node(name, x, y, w, h, [img], children, active, **kw)


def label(name, x, y, w, h, size, color=TEXT, align="MiddleCenter", wrap=False, **kw):
    t = {"type": "Text", "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "bestFit": True, "minFontSize": 24}
    if wrap:
        t["wrap"] = True
    return node(name, x, y, w, h, [t], **kw)


def star(name, x, y, size, color, active=True):
    """Eight points: a square and the same square turned by 45 degrees."""
    inner = shape("Point", 0, 0, size, size, color, rotation=-45)
    return shape(name, x, y, size, size, color, rotation=45, children=[inner], active=active)


def tick(name, x, y, size, active=True):
    """A green badge with a white tick."""
    s = size / 30.0
    mark = node("Mark", 0, 0, size, size, rotation=45, children=[
        shape("Short", round(-4 * s, 1), round(2 * s, 1), round(5 * s, 1), round(11 * s, 1), TEXT),
        shape("Long", round(2 * s, 1), round(-3 * s, 1), round(17 * s, 1), round(5 * s, 1), TEXT)])
    return shape(name, x, y, size, size, GOOD, "Circle", children=[mark], active=active)


def coin(name, x, y, size):
    return shape(name, x, y, size, size, GOLD, "Circle", children=[
        shape("Rim", 0, 0, round(size * 0.64, 1), round(size * 0.64, 1), "#d9a82a", "Circle", outline=3)])


def dogtag(name, x, color, active=True):
    hole = shape("Hole", -11, 0, 6, 6, "#1c2a38")
    return shape(name, x, 0, 36, 24, color, rotation=-15, children=[hole] if color != CONTROL else None,
                 active=active)


def dogtags(x, y):
    """The found tags ("1" to "5") over their empty slots, with the caption left of them."""
    xs = [-96, -48, 0, 48, 96]
    slots = node("DogtagSlots", x, y, 240, 40, children=[dogtag(f"Slot{i + 1}", xs[i], CONTROL) for i in range(5)])
    found = node("Dogtags", x, y, 240, 40, children=[dogtag(str(i + 1), xs[i], "#c7d0d6", active=False)
                                                      for i in range(5)])
    caption = label("DogtagsLabel", x - 130, y, 200, 40, 26, SECONDARY, "MiddleRight", pivot=(1, 0.5))
    return [caption, slots, found]


def widget(name, template, x, y, w, h, anchor=(0.5, 0), pivot=(0.5, 0)):
    return {"name": name, "template": f"Screens/Widgets/{template}", "overrides": {
        ":RectTransform.anchorMin": list(anchor), ":RectTransform.anchorMax": list(anchor),
        ":RectTransform.pivot": list(pivot), ":RectTransform.anchoredPosition": [x, y],
        ":RectTransform.sizeDelta": [w, h]}}


def header(title_h=64):
    """Title, the mission line with the dogtags beside it, and the divider under them."""
    return [
        label("Header", 0, -20, 960, title_h, 56, anchor=(0.5, 1), pivot=(0.5, 1)),
        label("MissionTitle", -460, -88, 520, 40, 28, SECONDARY, "MiddleLeft", anchor=(0.5, 1), pivot=(0, 1)),
        node("DogtagRow", 300, -108, 0, 0, anchor=(0.5, 1), children=dogtags(0, 0)),
        shape("Divider", 0, -136, 960, 3, CONTROL, anchor=(0.5, 1), pivot=(0.5, 1)),
    ]


def screen(name, component, localizer, panel_size, panel_children):
    return {
        "name": name,
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            component,
            {"type": "TextLocalizer", "LocalizableTexts": [{"ID": k, "label": v} for k, v in localizer]},
        ],
        "children": [
            {"name": "Scrim", "template": "Screens/Widgets/Scrim"},
            {"name": "Panel", "template": "Screens/Widgets/Panel",
             "overrides": {":RectTransform.sizeDelta": list(panel_size)}, "children": panel_children},
        ],
    }


def completed():
    card_y, card_w, card_h = 4, 320, 248
    stars_card = shape("StarsCard", -352, card_y, card_w, card_h, CARD, "RoundedRectangle", 20, children=[
        *[star(f"Slot{i + 1}", x, 72, 54, CONTROL) for i, x in enumerate((-96, 0, 96))],
        *[star(f"Star{i + 1}", x, 72, 54, GOLD) for i, x in enumerate((-96, 0, 96))],
        *[shape(f"Ring{i + 1}", -128, y, 30, 30, LOCKED, "Circle", outline=3) for i, y in enumerate((4, -40, -84))],
        tick("Completed", -128, 4, 30), tick("TimeLimit", -128, -40, 30), tick("NoDeath", -128, -84, 30),
        label("CompletedLabel", -102, 4, 240, 40, 26, TEXT, "MiddleLeft", pivot=(0, 0.5)),
        label("TimeLimitLabel", -102, -40, 240, 40, 26, TEXT, "MiddleLeft", pivot=(0, 0.5)),
        label("NoDeathLabel", -102, -84, 240, 40, 26, TEXT, "MiddleLeft", pivot=(0, 0.5)),
    ])
    reward_card = shape("RewardCard", 0, card_y, card_w, card_h, CARD, "RoundedRectangle", 20, children=[
        label("RewardCaption", 0, 92, 280, 40, 28, SECONDARY),
        coin("Coin", -90, 42, 48),
        label("Reward", -54, 42, 200, 64, 56, GOLD, "MiddleLeft", pivot=(0, 0.5)),
        label("Time", 0, -18, 280, 36, 28, TEXT),
        label("BestTime", 0, -56, 280, 36, 26, SECONDARY),
        label("TargetTime", 0, -92, 280, 36, 26, SECONDARY),
    ])
    unlock = node("UnlockPanel", 0, 0, card_w, card_h, children=[
        label("Caption", 0, 96, 280, 36, 28, ACCENT),
        shape("Picture", 0, 6, 280, 136, "#3d5a6e", "RoundedRectangle", 16, children=[
            node("UnlockImage", 0, 0, 272, 128, [
                {"type": "Image", "color": TEXT, "raycastTarget": False, "preserveAspect": True}])]),
        label("UnlockName", 0, -90, 280, 40, 30, TEXT),
    ], active=False)
    wallet = node("WalletPanel", 0, 0, card_w, card_h, children=[
        label("Caption", 0, 48, 280, 40, 28, SECONDARY),
        coin("Coin", -96, -6, 56),
        label("Wallet", -56, -6, 220, 64, 48, GOLD, "MiddleLeft", pivot=(0, 0.5)),
    ])
    third_card = shape("UnlockCard", 352, card_y, card_w, card_h, CARD, "RoundedRectangle", 20,
                       children=[unlock, wallet])
    buttons = [
        widget("Next", "Button", 300, 28, 270, 104),
        widget("Restart", "SecondaryButton", -20, 28, 270, 96),
        widget("Menu", "SecondaryButton", -320, 28, 270, 96),
    ]
    component = {
        "type": "MissionCompletedGUI",
        "btn_next": "Panel/Next", "btn_restart": "Panel/Restart", "btn_menu": "Panel/Menu",
        "stars": ["Panel/StarsCard/Star1", "Panel/StarsCard/Star2", "Panel/StarsCard/Star3"],
        "TimeLimit": "Panel/StarsCard/TimeLimit", "NoDeath": "Panel/StarsCard/NoDeath",
        "Completed": "Panel/StarsCard/Completed",
        "reward": "Panel/RewardCard/Reward", "rewardCaption": "Panel/RewardCard/RewardCaption",
        "time": "Panel/RewardCard/Time", "bestTime": "Panel/RewardCard/BestTime",
        "targetTime": "Panel/RewardCard/TargetTime", "MissionTitle": "Panel/MissionTitle",
        "UnlockPanel": "Panel/UnlockCard/UnlockPanel", "UnlockImage": "Panel/UnlockCard/UnlockPanel/Picture/UnlockImage",
        "UnlockName": "Panel/UnlockCard/UnlockPanel/UnlockName",
        "WalletPanel": "Panel/UnlockCard/WalletPanel", "wallet": "Panel/UnlockCard/WalletPanel/Wallet",
        "Helicopters": [f"Unlocks/{n}" if n else "" for n in HELICOPTERS],
        "Weapons": [f"Unlocks/{n}" if n else "" for n in WEAPONS],
        "dogtags": "Panel/DogtagRow/Dogtags",
    }
    localizer = [
        ("MISSION_COMPLETED", "Panel/Header"), ("DOGTAGS", "Panel/DogtagRow/DogtagsLabel"),
        ("END_COMPLETED", "Panel/StarsCard/CompletedLabel"), ("END_IN_TIME", "Panel/StarsCard/TimeLimitLabel"),
        ("END_NO_CONTINUE", "Panel/StarsCard/NoDeathLabel"), ("NEW_UNLOCK", "Panel/UnlockCard/UnlockPanel/Caption"),
        ("WALLET", "Panel/UnlockCard/WalletPanel/Caption"), ("NEXT", "Panel/Next/Label"),
        ("RESTART", "Panel/Restart/Label"), ("MENU", "Panel/Menu/Label"),
    ]
    return screen("MissionCompletedGUI", component, localizer, (1072, 548),
                  header() + [stars_card, reward_card, third_card] + buttons)


def failed():
    cross = node("Cross", 0, 0, 104, 104, children=[
        shape("Bar1", 0, 0, 60, 12, TEXT, "RoundedRectangle", 6, rotation=45),
        shape("Bar2", 0, 0, 60, 12, TEXT, "RoundedRectangle", 6, rotation=-45)])
    card = shape("ReasonCard", 0, 6, 960, 168, CARD, "RoundedRectangle", 20, children=[
        shape("Badge", -392, 0, 104, 104, BAD, "Circle", children=[cross]),
        label("DeathType", 54, 0, 744, 140, 36, TEXT, "MiddleLeft", wrap=True),
    ])
    # The first control gets a pad's first press: the checkpoint when there is one, else restart.
    buttons = [
        widget("Checkpoint", "Button", 310, 28, 340, 104),
        widget("Restart", "SecondaryButton", -20, 28, 270, 96),
        widget("Menu", "SecondaryButton", -320, 28, 270, 96),
    ]
    component = {
        "type": "MissionFailedGUI",
        "btn_restart": "Panel/Restart", "btn_menu": "Panel/Menu", "btn_checkpoint": "Panel/Checkpoint",
        "lbl_deathType": "Panel/ReasonCard/DeathType", "MissionTitle": "Panel/MissionTitle",
        "dogtags": "Panel/DogtagRow/Dogtags", "primaryColor": ACCENT, "secondaryColor": CONTROL,
    }
    localizer = [
        ("MISSION_FAILED", "Panel/Header"), ("DOGTAGS", "Panel/DogtagRow/DogtagsLabel"),
        ("LAST_CHECKPOINT", "Panel/Checkpoint/Label"), ("RESTART", "Panel/Restart/Label"), ("MENU", "Panel/Menu/Label"),
    ]
    return screen("MissionFailedGUI", component, localizer, (1040, 500), header() + [card] + buttons)


def tutorial_success():
    children = [
        label("Header", 0, -24, 760, 64, 56, anchor=(0.5, 1), pivot=(0.5, 1)),
        star("Star", 0, 62, 84, GOLD),
        label("Description", 0, -40, 700, 80, 30, SECONDARY, wrap=True),
        widget("Next", "Button", 150, 28, 330, 104),
        widget("Restart", "SecondaryButton", -170, 28, 270, 96),
    ]
    component = {"type": "TutorialSuccessGUI", "btn_next": "Panel/Next", "btn_restart": "Panel/Restart",
                 "next": "Panel/Next/Label"}
    localizer = [("TUTORIAL_COMPLETE", "Panel/Header"), ("TUTORIAL_COMPLETE_DESC", "Panel/Description"),
                 ("RESTART", "Panel/Restart/Label")]
    return screen("TutorialSuccessGUI", component, localizer, (820, 440), children)


def main():
    for name, build in (("MissionCompletedGUI", completed), ("MissionFailedGUI", failed),
                        ("TutorialSuccessGUI", tutorial_success)):
        path = OUT / f"{name}.json"
        path.write_text(json.dumps(build(), indent=1, ensure_ascii=False) + "\n")
        print(path)


if __name__ == "__main__":
    main()
