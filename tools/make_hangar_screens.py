"""Writes the hangar's templates: assets/templates/Screens/StartGameGUI.json, WeaponCard.json and the
weapon stats panels under WeaponStats/. Edit this script, not the JSON:
    python3 tools/make_hangar_screens.py
The layout fits a canvas 1280 wide and 591 to 720 high (the menu canvases follow the width, so a
19.5:9 phone gets 591): the side panels stretch between the top band and the bottom edge."""
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'templates', 'Screens')
PANEL='#1c2a38f2'; CARD='#253747'; SEC='#2c4257'; ACC='#f28c28'; WHITE='#ffffff'; DIM='#a9bccb'
GOLD='#ffd23f'; GOOD='#5cc46a'; BAD='#e2553f'; LOCK='#6b7884'

def rt(amin=(0.5,0.5), amax=None, pivot=None, pos=(0,0), size=(100,100)):
    amax = amax or amin
    pivot = pivot or amin
    return {"type":"RectTransform","anchorMin":list(amin),"anchorMax":list(amax),"pivot":list(pivot),
            "anchoredPosition":list(pos),"sizeDelta":list(size)}
def img(color, shape=None, r=None, fill=None, raycast=False, amount=None):
    c={"type":"Image","color":color}
    if shape: c["shape"]=shape
    if r is not None: c["cornerRadius"]=r
    if fill: c["fill"]=fill; c["fillAmount"]=1.0 if amount is None else amount
    if not raycast: c["raycastTarget"]=False
    return c
def txt(size=30, color=WHITE, align="MiddleLeft", text=None, best=True):
    c={"type":"Text","fontSize":size,"color":color,"alignment":align,"raycastTarget":False}
    if best: c["bestFit"]=True; c["minFontSize"]=24
    if text is not None: c["text"]=text
    return c
def obj(name, comps, children=None, active=None, rotation=None):
    o={"name":name,"components":comps}
    if children: o["children"]=children
    if active is not None: o["active"]=active
    if rotation is not None: comps[0]["rotation"]=rotation[2]
    return o
def button(name, tmpl, anchor, pos, size, children=None, label_over=None, pivot=None, extra=None):
    ov={"RectTransform.anchorMin":list(anchor),"RectTransform.anchorMax":list(anchor),
        "RectTransform.pivot":list(pivot or anchor),"RectTransform.anchoredPosition":list(pos),
        "RectTransform.sizeDelta":list(size)}
    if label_over: ov.update(label_over)
    if extra: ov.update(extra)
    o={"name":name,"template":"Screens/Widgets/"+tmpl,"overrides":ov}
    if children: o["children"]=children
    return o
def coin(name, pos, d=32, anchor=(0,0.5)):
    return obj(name,[rt(anchor,pos=pos,size=(d,d)), img(GOLD,"Circle")],
               [obj("Inner",[rt((0.5,0.5),size=(d*0.55,d*0.55)), img('#e0a81a',"Circle")])])
def dot(name, anchor, pos, active=False):
    return obj(name,[rt(anchor,pivot=(0.5,0.5),pos=pos,size=(24,24)), img(GOLD,"Circle")],active=active)
def chevron(name, left):
    # Two rounded bars meeting at a point.
    s = -1 if left else 1
    return obj(name,[rt((0.5,0.5),size=(40,40))],[
        obj("Up",[rt((0.5,0.5),pos=(0,8),size=(30,9)), img(WHITE,"RoundedRectangle",4)],rotation=[0,0,-45*s]),
        obj("Down",[rt((0.5,0.5),pos=(0,-8),size=(30,9)), img(WHITE,"RoundedRectangle",4)],rotation=[0,0,45*s]),
    ])
def cross(name):
    return obj(name,[rt((0.5,0.5),size=(40,40))],[
        obj("A",[rt((0.5,0.5),size=(40,8)), img(WHITE,"RoundedRectangle",4)],rotation=[0,0,45]),
        obj("B",[rt((0.5,0.5),size=(40,8)), img(WHITE,"RoundedRectangle",4)],rotation=[0,0,-45]),
    ])
def bar(name, anchor, pos, width, height, color, fillname="Fill"):
    return obj(name,[rt(anchor,pos=pos,size=(width,height)), img('#0f1821',"RoundedRectangle",height/2)],
               [obj(fillname,[rt((0,0),(1,1),(0,0.5),size=(0,0)), img(color,"RoundedRectangle",height/2,"Horizontal")])])
def person(name, pos, color=WHITE, active=True):
    return obj(name,[rt((0,0.5),pos=pos,size=(40,40))],[
        obj("Head",[rt((0.5,1),pivot=(0.5,1),size=(16,16)), img(color,"Circle")]),
        obj("Body",[rt((0.5,0),pivot=(0.5,0),size=(28,20)), img(color,"RoundedRectangle",9)]),
    ],active=active)
def bullets(name, pos, color=WHITE, active=True):
    return obj(name,[rt((0,0.5),pos=pos,size=(40,40))],[
        obj(str(i),[rt((0,0.5),pos=(4+i*12,0),size=(8,30)), img(color,"RoundedRectangle",4)]) for i in range(3)
    ],active=active)
def crosshair(name, d, color):
    return obj(name,[rt((0,0.5),pos=(0,0),size=(d,d))],[
        obj("Ring",[rt((0.5,0.5),size=(d,d)), dict(img(color,"Circle"),outline=4)]),
        obj("H",[rt((0.5,0.5),size=(d*0.9,4)), img(color)]),
        obj("V",[rt((0.5,0.5),size=(4,d*0.9)), img(color)]),
    ])
def crate(name, d, color):
    return obj(name,[rt((0,0.5),size=(d,d))],[
        obj("Box",[rt((0.5,0.5),size=(d*0.8,d*0.8)), img(color,"RoundedRectangle",4)]),
        obj("Band",[rt((0.5,0.5),size=(d*0.8,5)), img('#1c2a38')]),
    ])

# ---------- stats panels ----------
STATS = {
 "weapon_stats_nose_gatling":"WEAPON_name_4", "weapon_stats_wing_rocket":"WEAPON_name_7",
 "weapon_stats_nose_chaingun":"WEAPON_name_5", "weapon_stats_wing_AGrocket":"WEAPON_name_8",
 "weapon_stats_door_m60":"WEAPON_name_2", "weapon_stats_door_minigun":"WEAPON_name_3",
 "weapon_stats_door_gunner":"WEAPON_name_1", "weapon_stats_nose_grenade":"WEAPON_name_6",
 "weapon_stats_wing_gunpod":"WEAPON_name_9", "weapon_stats_wing_gatling":"WEAPON_name_10",
 "weapon_stats_grenade":"WEAPON_name_11",
}
BARCOL = {"ammo":GOLD,"firerate":'#6fb7e8',"damage":BAD}
os.makedirs(ROOT+'/WeaponStats', exist_ok=True)
for name,key in STATS.items():
    rows=[]
    for i,r in enumerate(["ammo","firerate","damage"]):
        # Side by side in the card's order: ammunition, fire rate, damage.
        rows.append(obj(r,[rt((i*0.34,0),(i*0.34+0.32,0),(0,0),pos=(0,2),size=(0,10)), img('#0f1821',"RoundedRectangle",5)],
            [obj("progressbar_color",[rt((0,0),(1,1),(0,0.5),size=(0,0)), img(BARCOL[r],"RoundedRectangle",5,"Horizontal")])]))
    t={"name":name,"components":[rt((0,0),(1,1),(0.5,0.5),size=(0,0)),
        {"type":"TextLocalizer","LocalizableTexts":[{"ID":key,"label":"Name"}]}],
       "children":[obj("Name",[rt((0,1),(1,1),(0,1),pos=(0,0),size=(0,28)), txt(24,WHITE,"MiddleLeft")])]+rows}
    json.dump(t, open(f"{ROOT}/WeaponStats/{name}.json","w"), ensure_ascii=False, indent=1)
t={"name":"weapon_taptoselect","components":[rt((0,0),(1,1),(0.5,0.5),size=(0,0)),
    {"type":"TextLocalizer","LocalizableTexts":[{"ID":"TAP_TO_SELECT","label":"Hint"}]}],
   "children":[obj("Hint",[rt((0,0),(1,1),(0.5,0.5),size=(0,0)), txt(24,DIM,"MiddleLeft")])]}
json.dump(t, open(f"{ROOT}/WeaponStats/weapon_taptoselect.json","w"), ensure_ascii=False, indent=1)

# ---------- weapon card ----------
W,H=520,96
def cardbar(name, x, label):
    return obj(name+"Row",[rt((0,0),pivot=(0,0),pos=(x,10),size=(100,40))],[
        obj("LBL_"+name,[rt((0,1),(1,1),(0,1),size=(0,26)), txt(24,DIM,"MiddleLeft",best=False)]),
        bar(name,(0,0),(0,4),100,10,BARCOL[label]),
    ])
card={"name":"WeaponCard","components":[rt((0.5,1),pivot=(0.5,1),size=(W,H)),
  {"type":"WeaponCard","Slot":"Nose","Type":"M60","Name":"Name","LockedLevelLabel":"LockedLevelLabel",
   "FreeUnlockButton":"FreeUnlockButton","InstantUnlockButton":"InstantUnlockButton",
   "InstantUnlockLabel":"InstantUnlockButton/Price","BuyLabel":"InstantUnlockButton/Label",
   "EquipLabel":"FreeEquipButton/Label","FreeEquipVideoButton":"FreeEquipVideoButton",
   "FreeEquipButton":"FreeEquipButton","EquipButton":"EquipButton","EquipButtonLabel":"EquipButton/Price",
   "UnEquipButton":"UnEquipButton","Equipped":"Equipped",
   "Ammo":"AmmoRow/Ammo/Fill","FireRate":"FireRateRow/FireRate/Fill","Damage":"DamageRow/Damage/Fill",
   "LBL_Ammo":"AmmoRow/LBL_Ammo","LBL_FireRate":"FireRateRow/LBL_FireRate","LBL_Damage":"DamageRow/LBL_Damage",
   "bg_left":"bg_left","bg_mid":"bg_mid","bg_right":"bg_right",
   "equippedColor":ACC,"unlockedColor":CARD,"lockedColor":LOCK},
  {"type":"TextLocalizer","LocalizableTexts":[{"ID":"AMMO","label":"AmmoRow/LBL_Ammo"},
     {"ID":"FIRE_RATE","label":"FireRateRow/LBL_FireRate"},{"ID":"DAMAGE","label":"DamageRow/LBL_Damage"},
     {"ID":"UNEQUIP","label":"UnEquipButton/Label"},{"ID":"EQUIPPED","label":"Equipped/Label"},
     {"ID":"EQUIP","label":"EquipButton/Label"}]}],
 "children":[
  obj("bg_mid",[rt((0,0),(1,1),(0.5,0.5),size=(0,0)), img(CARD,"RoundedRectangle",20)]),
  obj("bg_left",[rt((0,0),(0,1),(0,0.5),pos=(0,0),size=(14,-24)), img(ACC,"RoundedRectangle",7)]),
  obj("bg_right",[rt((1,0),(1,1),(1,0.5),pos=(0,0),size=(6,-40)), img(ACC,"RoundedRectangle",3)]),
  obj("Name",[rt((0,1),pivot=(0,1),pos=(28,-6),size=(210,40)), txt(30,WHITE)]),
  cardbar("Ammo",28,"ammo"), cardbar("FireRate",138,"firerate"), cardbar("Damage",248,"damage"),
  obj("LockedLevelLabel",[rt((1,0.5),pivot=(1,0.5),pos=(-20,0),size=(150,84)), dict(txt(24,DIM,"MiddleRight",best=False),wrap=True)]),
  # "Fitted" with its check, in the name's row left of the buttons.
  obj("Equipped",[rt((1,1),pivot=(1,1),pos=(-172,-8),size=(120,36))],[
     obj("Check",[rt((1,0.5),pivot=(1,0.5),pos=(0,0),size=(32,32)), img(GOOD,"Circle")],[
        obj("Short",[rt((0.5,0.5),pos=(-4,-2),size=(11,5)), img(WHITE,"RoundedRectangle",2)],rotation=[0,0,-45]),
        obj("Long",[rt((0.5,0.5),pos=(3,1),size=(18,5)), img(WHITE,"RoundedRectangle",2)],rotation=[0,0,50])]),
     obj("Label",[rt((0,0),(1,1),(0,0.5),size=(-40,0)), txt(24,GOOD,"MiddleRight",best=False)])]),
  button("FreeEquipButton","Button",(1,0.5),(-16,0),(148,72),label_over={"Label:Text.fontSize":30},
         extra={"Image.cornerRadius":20}),
  button("UnEquipButton","SecondaryButton",(1,0.5),(-16,0),(148,72),label_over={"Label:Text.fontSize":28},
         extra={"Image.cornerRadius":20}),
  button("InstantUnlockButton","Button",(1,0.5),(-16,0),(148,72),
         label_over={"Label:RectTransform.anchorMin":[0,0],"Label:RectTransform.anchorMax":[0.5,1],
                     "Label:RectTransform.pivot":[0,0.5],"Label:RectTransform.sizeDelta":[-12,0],
                     "Label:RectTransform.anchoredPosition":[12,0],"Label:Text.fontSize":28},
         extra={"Image.cornerRadius":20},
         children=[obj("Price",[rt((1,0.5),pivot=(1,0.5),pos=(-44,0),size=(60,48)), txt(28,WHITE,"MiddleRight")]),
                   coin("Coin",(-12,0),24,anchor=(1,0.5))]),
  button("EquipButton","Button",(1,0.5),(-16,0),(148,72),active=None) if False else
  dict(button("EquipButton","Button",(1,0.5),(-16,0),(148,72),extra={"Image.cornerRadius":20},
       children=[obj("Price",[rt((1,0.5),pivot=(1,0.5),pos=(-16,0),size=(50,48)), txt(24,WHITE,"MiddleRight")])]),active=False),
  dict(button("FreeUnlockButton","Button",(1,0.5),(-16,0),(148,72)),active=False),
  dict(button("FreeEquipVideoButton","Button",(1,0.5),(-16,0),(148,72)),active=False),
 ]}
json.dump(card, open(f"{ROOT}/WeaponCard.json","w"), ensure_ascii=False, indent=1)

# ---------- hangar ----------
CARDS=[("Nose","M60"),("Nose","Minigun"),("Nose","GrenadeLauncherNose"),
       ("Door","MinimiDoorMounted"),("Door","M60DoorMounted"),("Door","MinigunDoorMounted"),("Door","GrenadeLauncherDoorMounted"),
       ("WingInner","Gunpod"),("WingInner","GunpodGatling"),("WingMiddle","Rocket"),("WingOuter","TOW")]

def mount(name, y, key, holder, marker=None):
    # The mount's name on top; the fitted weapon's stats panel below it.
    ch=[obj("Label",[rt((0,1),(1,1),(0,1),pos=(18,-6),size=(-64,26)), txt(24,DIM,"MiddleLeft",best=False)]),
        obj(holder,[rt((0,0),(1,0),(0,0),pos=(18,8),size=(-64,46))]),
        obj("More",[rt((1,0.5),pivot=(1,0.5),pos=(-14,0),size=(24,32))],[
            obj("Up",[rt((0.5,0.5),pos=(0,5),size=(16,5)), img(DIM,"RoundedRectangle",2)],rotation=[0,0,-45]),
            obj("Down",[rt((0.5,0.5),pos=(0,-5),size=(16,5)), img(DIM,"RoundedRectangle",2)],rotation=[0,0,45])])]
    if marker: ch.append(dot(marker,(0,1),(10,-10)))
    return obj(name,[rt((0.5,1),pivot=(0.5,1),pos=(0,y),size=(316,88)), img(CARD,"RoundedRectangle",20,raycast=True),
                     {"type":"Button","highlightedColor":"#d6e6f5","pressedColor":"#b0b0b0","disabledColor":"#8a8a8a80"}],ch)

loc=[]
def L(key,path): loc.append({"ID":key,"label":path})

L("HANGAR","Main/MissionCard/Header")
L("HEALTH","Main/HeliPanel/HealthRow/Label"); L("HANDLING","Main/HeliPanel/HandlingRow/Label")
L("type_attack_heli","Main/HeliPanel/TypeChip/Attack/Label"); L("type_cargo_heli","Main/HeliPanel/TypeChip/Cargo/Label")
L("type_multi_heli","Main/HeliPanel/TypeChip/Multi/Label")
L("BUY","Main/HeliPanel/Buy/Button/Label"); L("BUY_EARLY","Main/HeliPanel/Locked/Early/Label")
L("UNLOCK","Main/HeliPanel/BuyDogtag/Button/Label"); L("OWNED","Main/HeliPanel/Owned/Label")
L("LOADOUT","Main/Loadout/Header")
L("MOUNT_NOSE","Main/Loadout/Nose/Label"); L("MOUNT_DOOR","Main/Loadout/Door/Label")
L("MOUNT_WING_INNER","Main/Loadout/WingInner/Label"); L("MOUNT_WING_MIDDLE","Main/Loadout/WingMiddle/Label")
L("MOUNT_WING_OUTER","Main/Loadout/WingOuter/Label")
L("EXTRA_AMMO","Main/Extra/Button/Label"); L("EXTRA_AMMO_BOUGHT","Main/Extra/Bought/Label"); L("NO_MOUNTS","Main/Loadout/NoMounts")
L("START","Main/Start/Label"); L("CHOOSE_WEAPON","WeaponPicker/Header")

heli_panel = obj("HeliPanel",[rt((0,0),(0,1),(0,0.5),pos=(24,-60),size=(348,-168)), img(PANEL,"RoundedRectangle",28)],[
  obj("Name",[rt((0,1),(1,1),(0,1),pos=(28,-14),size=(-56,48)), txt(44,WHITE)]),
  obj("TypeChip",[rt((0,1),pivot=(0,1),pos=(28,-66),size=(292,40))],[
     obj("Attack",[rt((0,0),(1,1),(0,0.5),size=(0,0))],[
        crosshair("Icon",36,BAD), obj("Label",[rt((0,0),(1,1),(0,0.5),pos=(46,0),size=(-46,0)), txt(26,WHITE,best=False)])]),
     obj("Cargo",[rt((0,0),(1,1),(0,0.5),size=(0,0))],[
        crate("Icon",36,'#c9a26b'), obj("Label",[rt((0,0),(1,1),(0,0.5),pos=(46,0),size=(-46,0)), txt(26,WHITE,best=False)])]),
     obj("Multi",[rt((0,0),(1,1),(0,0.5),size=(0,0))],[
        crosshair("Icon",36,ACC), obj("Label",[rt((0,0),(1,1),(0,0.5),pos=(46,0),size=(-46,0)), txt(26,WHITE,best=False)])]),
  ]),
  obj("Capacity",[rt((0,1),pivot=(0,1),pos=(28,-110),size=(292,40))],[
     person("slotsSoldier",(0,0)), bullets("slotsWeapon",(84,0)),
     obj("SoldierWeaponsHolder",[rt((0,0.5),size=(10,10))],active=False),
     obj("Count",[rt((0,0),(1,1),(0,0.5),pos=(44,0),size=(-44,0)), txt(30,WHITE,"MiddleLeft",best=False)])]),
  obj("HealthRow",[rt((0,1),(1,1),(0,1),pos=(28,-156),size=(-56,46))],[
     obj("Label",[rt((0,1),(1,1),(0,1),size=(0,28)), txt(24,DIM,best=False)]),
     bar("Bar",(0,0),(0,4),292,14,GOOD)]),
  obj("HandlingRow",[rt((0,1),(1,1),(0,1),pos=(28,-204),size=(-56,46))],[
     obj("Label",[rt((0,1),(1,1),(0,1),size=(0,28)), txt(24,DIM,best=False)]),
     bar("Bar",(0,0),(0,4),292,14,'#6fb7e8')]),
  obj("Owned",[rt((0.5,0),pivot=(0.5,0),pos=(0,20),size=(300,72)), img('#1f3a2a',"RoundedRectangle",24)],[
     obj("Check",[rt((0,0.5),pivot=(0,0.5),pos=(16,0),size=(40,40)), img(GOOD,"Circle")],[
        obj("Short",[rt((0.5,0.5),pos=(-5,-3),size=(14,6)), img(WHITE,"RoundedRectangle",3)],rotation=[0,0,-45]),
        obj("Long",[rt((0.5,0.5),pos=(4,1),size=(22,6)), img(WHITE,"RoundedRectangle",3)],rotation=[0,0,50])]),
     obj("Label",[rt((0,0),(1,1),(0,0.5),pos=(70,0),size=(-86,0)), txt(28,GOOD)])]),
  obj("Buy",[rt((0.5,0),pivot=(0.5,0),pos=(0,20),size=(300,104))],[
     button("Button","Button",(0.5,0.5),(0,0),(300,104),
       label_over={"Label:RectTransform.anchorMin":[0,0],"Label:RectTransform.anchorMax":[0.5,1],"Label:RectTransform.pivot":[0,0.5],
                   "Label:RectTransform.anchoredPosition":[24,0],"Label:RectTransform.sizeDelta":[-24,0],"Label:Text.alignment":"MiddleLeft"},
       children=[obj("Price",[rt((1,0.5),pivot=(1,0.5),pos=(-70,0),size=(120,60)), txt(40,WHITE,"MiddleRight",best=False)]),
                 coin("Coin",(-24,0),36,anchor=(1,0.5))])]),
  obj("Locked",[rt((0.5,0),pivot=(0.5,0),pos=(0,20),size=(300,146))],[
     obj("Lock",[rt((0,1),pivot=(0,1),pos=(0,-6),size=(40,44))],[
        obj("Shackle",[rt((0.5,1),pivot=(0.5,1),size=(26,28)), dict(img(LOCK,"Circle"),outline=5)]),
        obj("Body",[rt((0.5,0),pivot=(0.5,0),size=(40,28)), img(LOCK,"RoundedRectangle",6)])]),
     obj("Label",[rt((0,1),(1,1),(0,1),pos=(52,0),size=(-52,60)), dict(txt(24,DIM,"MiddleLeft",best=False),wrap=True)]),
     button("Early","SecondaryButton",(0.5,0),(0,0),(300,88),
       label_over={"Label:RectTransform.anchorMin":[0,0],"Label:RectTransform.anchorMax":[0.6,1],"Label:RectTransform.pivot":[0,0.5],
                   "Label:RectTransform.anchoredPosition":[20,0],"Label:RectTransform.sizeDelta":[-20,0],"Label:Text.alignment":"MiddleLeft","Label:Text.fontSize":30},
       children=[obj("EarlyBuyLabel",[rt((1,0.5),pivot=(1,0.5),pos=(-64,0),size=(110,60)), txt(34,WHITE,"MiddleRight",best=False)]),
                 coin("Coin",(-20,0),32,anchor=(1,0.5))])]),
  obj("BuyDogtag",[rt((0.5,0),pivot=(0.5,0),pos=(0,20),size=(300,104))],[
     button("Button","Button",(0.5,0.5),(0,0),(300,104),
       label_over={"Label:RectTransform.anchorMin":[0,0],"Label:RectTransform.anchorMax":[0.5,1],"Label:RectTransform.pivot":[0,0.5],
                   "Label:RectTransform.anchoredPosition":[24,0],"Label:RectTransform.sizeDelta":[-24,0],"Label:Text.alignment":"MiddleLeft"},
       children=[obj("Count",[rt((1,0.5),pivot=(1,0.5),pos=(-60,0),size=(140,60)),
                              dict(txt(34,WHITE,"MiddleRight",best=False))]),
                 obj("Tag",[rt((1,0.5),pivot=(1,0.5),pos=(-18,0),size=(30,40)), img('#c7ccd1',"RoundedRectangle",8)],[
                    obj("Hole",[rt((0.5,1),pivot=(0.5,1),pos=(0,-5),size=(8,8)), img('#1c2a38',"Circle")])])])]),
])

loadout = obj("Loadout",[rt((1,0),(1,1),(1,0.5),pos=(-24,-60),size=(348,-168)), img(PANEL,"RoundedRectangle",28)],[
  obj("Header",[rt((0,1),(1,1),(0,1),pos=(28,-8),size=(-56,40)), txt(32,WHITE)]),
  obj("NoMounts",[rt((0,0),(1,1),(0.5,0.5),pos=(0,-20),size=(-64,-120)), txt(28,DIM,"MiddleCenter")]),
  mount("Nose",-54,"MOUNT_NOSE","Preview","NewMarker"),
  mount("Door",-54,"MOUNT_DOOR","Preview","NewMarker"),
  mount("WingInner",-144,"MOUNT_WING_INNER","Preview","NewMarker"),
  mount("WingMiddle",-234,"MOUNT_WING_MIDDLE","Preview","NewMarker"),
  mount("WingOuter",-324,"MOUNT_WING_OUTER","Preview","NewMarker"),
])
# Extra ammunition: the label above, the multiplier and the price below.
extra = obj("Extra",[rt((0.5,0),pivot=(0.5,0),pos=(-144,24),size=(200,104))],[
     button("Button","SecondaryButton",(0.5,0.5),(0,0),(200,104),
        label_over={"Label:RectTransform.anchorMin":[0,0.5],"Label:RectTransform.anchorMax":[1,1],"Label:RectTransform.pivot":[0.5,1],
                    "Label:RectTransform.anchoredPosition":[0,-6],"Label:RectTransform.sizeDelta":[-24,0],"Label:Text.fontSize":26},
        children=[obj("Multiplier",[rt((0,0),pivot=(0,0),pos=(18,10),size=(60,40)), txt(30,ACC,"MiddleLeft",best=False)]),
                  obj("Price",[rt((1,0),pivot=(1,0),pos=(-54,10),size=(70,40)), txt(30,WHITE,"MiddleRight",best=False)]),
                  coin("Coin",(-18,30),28,anchor=(1,0))]),
     obj("Bought",[rt((0,0),(1,1),(0.5,0.5),size=(0,0)), img('#1f3a2a',"RoundedRectangle",24)],[
        obj("Check",[rt((0,0.5),pivot=(0,0.5),pos=(14,0),size=(40,40)), img(GOOD,"Circle")],[
           obj("Short",[rt((0.5,0.5),pos=(-5,-3),size=(14,6)), img(WHITE,"RoundedRectangle",3)],rotation=[0,0,-45]),
           obj("Long",[rt((0.5,0.5),pos=(4,1),size=(22,6)), img(WHITE,"RoundedRectangle",3)],rotation=[0,0,50])]),
        obj("Label",[rt((0,0),(1,1),(0,0.5),pos=(62,0),size=(-74,-12)), txt(26,GOOD)])],active=False)])

def objective(name, icon, active=True):
    return obj(name,[rt((0,0.5),pivot=(0,0.5),size=(130,44))],[icon,
        obj("Text",[rt((0,0),(1,1),(0,0.5),pos=(46,0),size=(-46,0)), txt(30,WHITE,best=False)])],active=active)
def clock(name):
    return obj(name,[rt((0,0.5),size=(36,36)), dict(img(DIM,"Circle"),outline=4)],[
        obj("Hand",[rt((0.5,0.5),pivot=(0.5,0),size=(4,12)), img(DIM)]),
        obj("Hand2",[rt((0.5,0.5),pivot=(0,0.5),size=(10,4)), img(DIM)])])
def convoy(name):
    return obj(name,[rt((0,0.5),size=(36,36))],[
        obj("Body",[rt((0.5,0.5),pos=(0,3),size=(34,18)), img('#8fb573',"RoundedRectangle",4)]),
        obj("W1",[rt((0.5,0.5),pos=(-9,-9),size=(10,10)), img(WHITE,"Circle")]),
        obj("W2",[rt((0.5,0.5),pos=(9,-9),size=(10,10)), img(WHITE,"Circle")])])

mission_card = obj("MissionCard",[rt((0,1),pivot=(0,1),pos=(136,-24),size=(560,104)), img(PANEL,"RoundedRectangle",28)],[
  obj("Header",[rt((0,1),pivot=(0,1),pos=(28,-6),size=(300,26)), txt(24,ACC,best=False)]),
  obj("Title",[rt((0,1),pivot=(0,1),pos=(28,-30),size=(300,44)), txt(40,WHITE)]),
  obj("Description",[rt((0,1),pivot=(0,1),pos=(28,-72),size=(300,28)), txt(24,DIM)]),
  obj("GameMode",[rt((0,0),pivot=(0,0),pos=(28,8),size=(0,0)), txt(24,DIM,best=False)]),
  obj("Objectives",[rt((1,0.5),pivot=(1,0.5),pos=(-24,0),size=(190,96))],[
     obj("Time",[rt((0,1),pivot=(0,1),pos=(0,0),size=(190,44))],[clock("Icon"),
        obj("Text",[rt((0,0),(1,1),(0,0.5),pos=(46,0),size=(-46,0)), txt(30,WHITE,best=False)])]),
     obj("Goal",[rt((0,0),pivot=(0,0),pos=(0,0),size=(190,44))],[
        objective("Soldier", person("Icon",(0,0),WHITE)),
        objective("Crate", crate("Icon",36,'#c9a26b')),
        objective("Target", crosshair("Icon",36,BAD)),
        objective("Convoy", convoy("Icon"))])]),
])

wallet = obj("Wallet",[rt((1,1),pivot=(1,1),pos=(-24,-24),size=(388,96))],[
  obj("Coins",[rt((0,0.5),pivot=(0,0.5),pos=(0,0),size=(232,88)), img(PANEL,"RoundedRectangle",28)],[
     coin("Coin",(20,0),40),
     obj("Money",[rt((0,0),(1,1),(0,0.5),pos=(70,0),size=(-160,0)), txt(34,GOLD,best=False)]),
     button("Shop","IconButton",(1,0.5),(-4,0),(80,80),label_over={"Label:Text.text":"+","Label:Text.fontSize":48},
            extra={"Image.color":ACC})]),
  obj("Fuel",[rt((1,0.5),pivot=(1,0.5),pos=(0,0),size=(140,88)), img(PANEL,"RoundedRectangle",28)],[
     obj("Can",[rt((0,0.5),pivot=(0,0.5),pos=(20,0),size=(34,44)), img(BAD,"RoundedRectangle",6)],[
        obj("Spout",[rt((0.5,1),pivot=(0.5,0),pos=(6,-2),size=(12,10)), img(BAD,"RoundedRectangle",3)])]),
     obj("Lifes",[rt((0,0),(1,1),(0,0.5),pos=(64,0),size=(-80,0)), txt(40,WHITE,"MiddleCenter",best=False)]),
     obj("TimePanel",[rt((0.5,0),pivot=(0.5,1),pos=(0,-4),size=(120,32))],[
        obj("Time",[rt((0,0),(1,1),(0.5,0.5),size=(0,0)), txt(24,DIM,"MiddleCenter",best=False)])],active=False)]),
])

def warn(name,color,active=False):
    return obj(name,[rt((0,1),pivot=(0.5,0.5),pos=(14,-18),size=(52,52))],[
        obj("Diamond",[rt((0.5,0.5),size=(40,40)), img(color,"RoundedRectangle",6)],rotation=[0,0,45]),
        obj("Mark",[rt((0.5,0.5),size=(40,40)), txt(32,'#1c2a38' if color==GOLD else WHITE,"MiddleCenter",text="!",best=False)])],active=active)

# A pad's first press lands on the first control: Start, else the carousel.
main = obj("Main",[rt((0,0),(1,1),(0.5,0.5),size=(0,0))],[
  button("Start","Button",(0.5,0),(108,24),(288,104),label_over={"Label:Text.fontSize":48},extra={"Button.disabledColor":"#ffffff"},
         children=[warn("WarningYellow",GOLD), warn("WarningRed",BAD)]),
  button("Previous","IconButton",(0.5,0.5),(-200,-20),(96,96),pivot=(0.5,0.5),children=[chevron("Arrow",True)],label_over={"Label:Text.text":""}),
  button("Next","IconButton",(0.5,0.5),(200,-20),(96,96),pivot=(0.5,0.5),children=[chevron("Arrow",False), dot("NewMarker",(1,1),(-10,-10))],label_over={"Label:Text.text":""}),
  extra, heli_panel, loadout, mission_card, wallet,
  button("Back","IconButton",(0,1),(24,-28),(96,96),children=[chevron("Arrow",True)],label_over={"Label:Text.text":""}),
])

cards=[]
for i,(slot,typ) in enumerate(CARDS):
    cards.append({"name":"Card_"+typ,"template":"Screens/WeaponCard",
      "overrides":{"RectTransform.anchoredPosition":[0,-i*102],"WeaponCard.Slot":slot,"WeaponCard.Type":typ}})
picker = obj("WeaponPicker",[rt((1,0),(1,1),(1,0.5),pos=(-24,0),size=(568,-48)), img(PANEL,"RoundedRectangle",28)],[
  obj("Header",[rt((0,1),(1,1),(0,1),pos=(32,-16),size=(-160,64)), txt(40,WHITE)]),
  button("Close","IconButton",(1,1),(-20,-12),(88,88),children=[cross("X")],label_over={"Label:Text.text":""}),
  obj("View",[rt((0,0),(1,1),(0.5,0),pos=(0,24),size=(-32,-136)), img('#00000001'),{"type":"Mask"},
              {"type":"ScrollRect","content":"WeaponPicker/View/Content","horizontal":False,"vertical":True}],[
     obj("Content",[rt((0.5,1),pivot=(0.5,1),size=(520,102*len(CARDS)))],cards)])],active=False)

hangar={"name":"StartGameGUI","components":[rt((0,0),(1,1),(0.5,0.5),size=(0,0)),
 {"type":"StartGameGUI",
  "lbl_title":"Main/MissionCard/Title","lbl_description":"Main/MissionCard/Description","lbl_gamemode":"Main/MissionCard/GameMode",
  "btn_start":"Main/Start","btn_back":"Main/Back","btn_next":"Main/Next","btn_previous":"Main/Previous","btn_shop":"Main/Wallet/Coins/Shop",
  "btn_picker_close":"WeaponPicker/Close",
  "DoorWeaponsHolder":"Main/Loadout/Door","NoseWeaponsHolder":"Main/Loadout/Nose","WingInnerWeaponsHolder":"Main/Loadout/WingInner",
  "WingMiddleWeaponsHolder":"Main/Loadout/WingMiddle","WingOuterWeaponsHolder":"Main/Loadout/WingOuter",
  "SoldierWeaponsHolder":"Main/HeliPanel/Capacity/SoldierWeaponsHolder",
  "door_info_holder":"Main/Loadout/Door/Preview","nose_info_holder":"Main/Loadout/Nose/Preview",
  "inner_info_holder":"Main/Loadout/WingInner/Preview","middle_info_holder":"Main/Loadout/WingMiddle/Preview",
  "outer_info_holder":"Main/Loadout/WingOuter/Preview",
  "Main":"Main","WeaponPicker":"WeaponPicker","WeaponPickerHolder":"WeaponPicker/View/Content","WeaponPickerScroll":"WeaponPicker/View",
  "HelicopterName":"Main/HeliPanel/Name","HelicopterCapacity":"Main/HeliPanel/Capacity/Count",
  "HelicopterHealth":"Main/HeliPanel/HealthRow/Bar/Fill","HelicopterHandling":"Main/HeliPanel/HandlingRow/Bar/Fill",
  "helicopterTypeAttack":"Main/HeliPanel/TypeChip/Attack","helicopterTypeCargo":"Main/HeliPanel/TypeChip/Cargo",
  "helicopterTypeMulti":"Main/HeliPanel/TypeChip/Multi",
  "slotsSoldier":"Main/HeliPanel/Capacity/slotsSoldier","slotsWeapon":"Main/HeliPanel/Capacity/slotsWeapon",
  "Buy":"Main/HeliPanel/Buy","BuyLabel":"Main/HeliPanel/Buy/Button/Price","btn_buy":"Main/HeliPanel/Buy/Button",
  "Locked":"Main/HeliPanel/Locked","LockedLabel":"Main/HeliPanel/Locked/Label","EarlyBuyLabel":"Main/HeliPanel/Locked/Early/EarlyBuyLabel",
  "btn_buy_early":"Main/HeliPanel/Locked/Early",
  "BuyDogtag":"Main/HeliPanel/BuyDogtag","BuyDogtagLabel":"Main/HeliPanel/BuyDogtag/Button/Count","btn_buy_dogtag":"Main/HeliPanel/BuyDogtag/Button",
  "MoneyLabel":"Main/Wallet/Coins/Money","TimeLabel":"Main/Wallet/Fuel/TimePanel/Time","LifesLabel":"Main/Wallet/Fuel/Lifes",
  "TimePanel":"Main/Wallet/Fuel/TimePanel",
  "objective_time":"Main/MissionCard/Objectives/Time","objective_soldier":"Main/MissionCard/Objectives/Goal/Soldier",
  "objective_crate":"Main/MissionCard/Objectives/Goal/Crate","objective_target":"Main/MissionCard/Objectives/Goal/Target",
  "objective_convoy":"Main/MissionCard/Objectives/Goal/Convoy",
  "lbl_objective_time":"Main/MissionCard/Objectives/Time/Text","lbl_objective_soldier":"Main/MissionCard/Objectives/Goal/Soldier/Text",
  "lbl_objective_crate":"Main/MissionCard/Objectives/Goal/Crate/Text","lbl_objective_target":"Main/MissionCard/Objectives/Goal/Target/Text",
  "lbl_objective_convoy":"Main/MissionCard/Objectives/Goal/Convoy/Text",
  "playWarningYellow":"Main/Start/WarningYellow","playWarningRed":"Main/Start/WarningRed",
  "newWingWeaponWarnings":["Main/Loadout/WingInner/NewMarker","Main/Loadout/WingMiddle/NewMarker","Main/Loadout/WingOuter/NewMarker"],
  "newMainWeaponWarning":"Main/Loadout/Nose/NewMarker","newDoorWeaponWarning":"Main/Loadout/Door/NewMarker",
  "newHelicopterWarning":"Main/Next/NewMarker",
  "exrtabuttonholder":"Main/Extra","extraButton":"Main/Extra/Button","extraPippa":"Main/Extra/Bought",
  "extraAmmoMultiplier":"Main/Extra/Button/Multiplier","extraAmmoPrice":"Main/Extra/Button/Price","NoMounts":"Main/Loadout/NoMounts","OwnedMark":"Main/HeliPanel/Owned"},
 {"type":"TextLocalizer","LocalizableTexts":loc}],
 "children":[main,picker]}
json.dump(hangar, open(f"{ROOT}/StartGameGUI.json","w"), ensure_ascii=False, indent=1)
print("wrote the hangar templates under", os.path.normpath(ROOT))
