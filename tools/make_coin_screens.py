#!/usr/bin/env python3
"""Writes the templates of the checkpoint screen, the shop, the refuel screen and the alert toast
(assets/templates/Screens/CheckpointGUI.json, ShopPopupGUI.json, OutOfFuelGUI.json, AlertToast.json).
Edit this script, not the JSON:  python3 tools/make_coin_screens.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates", "Screens")
W = "Screens/Widgets/"

def rt(pos=(0,0), size=(100,100), anchor=(0.5,0.5), pivot=None, rot=None, amin=None, amax=None):
    r={"type":"RectTransform","anchorMin":list(amin or anchor),"anchorMax":list(amax or anchor),"anchoredPosition":list(pos),"sizeDelta":list(size)}
    if pivot: r["pivot"]=list(pivot)
    if rot is not None: r["rotation"]=rot
    return r
def full(): return {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}
def img(color, shape=None, radius=None, ray=False):
    i={"type":"Image","color":color,"raycastTarget":ray}
    if shape: i["shape"]=shape
    if radius is not None: i["cornerRadius"]=radius
    return i
def text(size=30, color="#ffffff", align="MiddleCenter", best=True, t=None, wrap=False):
    x={"type":"Text","fontSize":size,"color":color,"alignment":align,"raycastTarget":False}
    if best: x["bestFit"]=True; x["minFontSize"]=24
    if wrap: x["wrap"]=True
    if t is not None: x["text"]=t
    return x
def obj(name, comps, children=None, active=None):
    o={"name":name,"components":comps}
    if children: o["children"]=children
    if active is not None: o["active"]=active
    return o
def widget(name, template, pos, size, anchor=(0.5,0.5), pivot=None, extra=None, children=None, active=None):
    ov={":RectTransform.anchorMin":list(anchor),":RectTransform.anchorMax":list(anchor),":RectTransform.anchoredPosition":list(pos),":RectTransform.sizeDelta":list(size)}
    if pivot: ov[":RectTransform.pivot"]=list(pivot)
    if extra: ov.update(extra)
    o={"name":name,"template":template,"overrides":ov}
    if children: o["children"]=children
    if active is not None: o["active"]=active
    return o
def coin(name, pos, d=30):
    return obj(name,[rt(pos,(d,d))],[obj("Coin",[rt((0,0),(d,d)),img("#ffd23f","Circle")]),obj("Centre",[rt((0,0),(d*0.53,d*0.53)),img("#e0b020","Circle")])])
def fuelcan(name, pos, scale=1.0, color="#f28c28"):
    s=scale
    return obj(name,[rt(pos,(32*s,32*s))],[obj("Can",[rt((0,-2*s),(22*s,26*s)),img(color,"RoundedRectangle",4*s)]),obj("Handle",[rt((3*s,13*s),(12*s,5*s)),img(color,"RoundedRectangle",2*s)])])
def tick(name, pos, d=48, color="#5cc46a", active=None):
    # a round badge with a check mark from two bars
    k=d/48.0
    return obj(name,[rt(pos,(d,d)),img(color,"Circle")],[
        obj("Short",[rt((-7*k,-3*k),(16*k,7*k),rot=-45),img("#ffffff","RoundedRectangle",3*k)]),
        obj("Long",[rt((5*k,2*k),(26*k,7*k),rot=45),img("#ffffff","RoundedRectangle",3*k)])],active=active)
def dump(name, o):
    path = os.path.join(ROOT, name + ".json")
    with open(path,'w') as f:
        json.dump(o,f,indent=1,ensure_ascii=False); f.write("\n")


# ---- The checkpoint screen: the autosave badge, the tutorial's button and the service panel ----

def price_button(name, label_name, pos, size=(220,88), face="#e8eef3", with_coin=True, active=None):
    kids=[]
    if with_coin: kids.append(coin("CoinIcon",(-size[0]/2+34,0),34))
    kids.append(obj(label_name,[rt((18 if with_coin else 0,0),(size[0]-(76 if with_coin else 24),size[1]-16)),text(34,"#1c2a38")]))
    return obj(name,[rt(pos,size),img(face,"RoundedRectangle",24,ray=True),
        {"type":"Button","highlightedColor":"#fff1c2","pressedColor":"#c8c8c8","disabledColor":"#8a8a8a80"}],kids,active=active)
def row(name, y, icon_children, label_key_obj, extra):
    return obj(name,[rt((0,y),(920,96)),img("#253747","RoundedRectangle",20)],
        [obj("Icon",[rt((-410,0),(56,56)),img("#2c4257","Circle")],icon_children), label_key_obj]+extra)
def label(name, x=-190, w=320):
    return obj(name,[rt((x,0),(w,56)),text(32,"#ffffff","MiddleLeft")])
def percent(name):
    return obj(name,[rt((40,0),(180,64)),text(44,"#ffffff","MiddleCenter")])

health_icon=[obj("V",[rt((0,0),(10,30)),img("#ffffff","RoundedRectangle",3)]),obj("H",[rt((0,0),(30,10)),img("#ffffff","RoundedRectangle",3)])]
ammo_icon=[obj("Body",[rt((-3,0),(26,9)),img("#ffffff","RoundedRectangle",3)]),obj("Tip",[rt((11,0),(11,11),rot=45),img("#ffffff")])]
save_icon=[obj("Pole",[rt((-6,0),(4,28)),img("#ffffff","RoundedRectangle",2)]),obj("Cloth",[rt((3,6),(16,12)),img("#ffffff")])]

window=widget("Window",W+"Panel",(0,0),(1000,540),extra={":Image.color":"#1c2a38"},children=[
    # Take-off first: a pad's first press lands on it.
    widget("lightgray",W+"Button",(200,24),(360,104),anchor=(0.5,0),pivot=(0.5,0)),
    widget("Shop",W+"SecondaryButton",(-220,24),(300,96),anchor=(0.5,0),pivot=(0.5,0)),
    obj("Header",[rt((0,-22),(480,64),anchor=(0.5,1),pivot=(0.5,1)),text(56)]),
    obj("FuelChip",[rt((28,-26),(260,56),anchor=(0,1),pivot=(0,1)),img("#253747","RoundedRectangle",28)],[
        fuelcan("Icon",(-96,0),1.2),
        obj("Lifes",[rt((-36,0),(72,48)),text(34,"#ffffff","MiddleCenter")]),
        obj("TimerRow",[rt((62,0),(110,48))],[obj("LifesTimer",[rt((0,0),(110,40)),text(26,"#a9bccb","MiddleLeft")])],active=False)]),
    obj("CoinChip",[rt((-28,-26),(220,56),anchor=(1,1),pivot=(1,1)),img("#253747","RoundedRectangle",28)],[
        coin("Icon",(-80,0),34),
        obj("Coins",[rt((24,0),(140,48)),text(34,"#ffd23f","MiddleLeft")])]),
    obj("Divider",[rt((0,-94),(920,3),anchor=(0.5,1),pivot=(0.5,1)),img("#2c4257")]),
    row("Health",122,health_icon,label("Label"),[
        percent("Percent"),
        tick("Ok",(330,0),active=False),
        price_button("btn_health_coin","Price",(330,0))]),
    row("Ammo",18,ammo_icon,label("Label"),[
        percent("Percent"),
        tick("Ok",(330,0),active=False),
        obj("Unarmed",[rt((330,0),(220,56)),text(30,"#a9bccb")],active=False),
        price_button("btn_ammo_coin","Price",(330,0)),
        price_button("btn_ammo_video","Price",(100,0),active=False)]),
    row("Save",-86,save_icon,label("Label",-150,400),[
        tick("Ok",(330,0),active=False),
        price_button("btn_cp_free","Price",(330,0),face="#5cc46a",with_coin=False),
        price_button("btn_cp_coin","Price",(330,0),active=False),
        price_button("btn_cp_video","Price",(100,0),active=False)]),
])

autosave=obj("AutosaveIcon",[rt((-32,-148),(372,76),anchor=(1,1),pivot=(1,1)),img("#1c2a38f2","RoundedRectangle",38)],[
    tick("Badge",(-146,0),56),
    obj("Label",[rt((36,0),(268,56)),text(30,"#ffffff","MiddleLeft")])],active=False)

doc=obj("CheckpointGUI",[full(),
  {"type":"CheckpointGUI",
   "coins":"Panel/Window/CoinChip/Coins","Lifes":"Panel/Window/FuelChip/Lifes","LifesTimer":"Panel/Window/FuelChip/TimerRow/LifesTimer",
   "hp_percent":"Panel/Window/Health/Percent","ammo_percent":"Panel/Window/Ammo/Percent",
   "Panel":"Panel","CPButton":"CPButton",
   "cp_ok":"Panel/Window/Save/Ok","ammo_ok":"Panel/Window/Ammo/Ok","ammo_unarmed":"Panel/Window/Ammo/Unarmed","hp_ok":"Panel/Window/Health/Ok",
   "btn_cp_free":"Panel/Window/Save/btn_cp_free","lbl_cp_free":"Panel/Window/Save/btn_cp_free/Price",
   "btn_cp_coin":"Panel/Window/Save/btn_cp_coin","lbl_cp_coin":"Panel/Window/Save/btn_cp_coin/Price",
   "btn_cp_video":"Panel/Window/Save/btn_cp_video","lbl_cp_video":"Panel/Window/Save/btn_cp_video/Price",
   "btn_ammo_coin":"Panel/Window/Ammo/btn_ammo_coin","lbl_ammo_coin":"Panel/Window/Ammo/btn_ammo_coin/Price",
   "btn_ammo_video":"Panel/Window/Ammo/btn_ammo_video","lbl_ammo_video":"Panel/Window/Ammo/btn_ammo_video/Price",
   "btn_health_coin":"Panel/Window/Health/btn_health_coin","lbl_health_coin":"Panel/Window/Health/btn_health_coin/Price",
   "btn_shop":"Panel/Window/Shop","btn_takeoff":"Panel/Window/lightgray",
   "AutosaveIcon":"AutosaveIcon","TakeOFFButtons":["Panel/Window/lightgray","Panel/Window/lightgray/Label"],
   "priceColor":"#1c2a38","priceTooHighColor":"#b3261e",
   "fairColor":"#ffd23f","poorColor":"#e2553f"},
  {"type":"TextLocalizer","LocalizableTexts":[
    {"ID":"CHECKPOINT_SAVED","label":"AutosaveIcon/Label"},
    {"ID":"SERVICE","label":"CPButton/Label"},
    {"ID":"CHECKPOINT","label":"Panel/Window/Header"},
    {"ID":"HEALTH","label":"Panel/Window/Health/Label"},
    {"ID":"AMMO","label":"Panel/Window/Ammo/Label"},
    {"ID":"UNARMED","label":"Panel/Window/Ammo/Unarmed"},
    {"ID":"SAVE_CHECKPOINT","label":"Panel/Window/Save/Label"},
    {"ID":"free","label":"Panel/Window/Save/btn_cp_free/Price"},
    {"ID":"SHOP","label":"Panel/Window/Shop/Label"},
    {"ID":"TAKE_OFF","label":"Panel/Window/lightgray/Label"}]}],
  [autosave,
   widget("CPButton",W+"Button",(0,40),(360,104),anchor=(0.5,0),pivot=(0.5,0),active=False),
   obj("Panel",[full()],[{"name":"Scrim","template":W+"Scrim"},window],active=False)])
dump("CheckpointGUI", doc)

# ---- The shop ----

def buy_button(name, label_name, pos, size=(176,88), label_text=None, coin_icon=True, face="#e8eef3"):
    kids=[]
    if coin_icon: kids.append(coin("CoinIcon",(-size[0]/2+30,0),30))
    kids.append(obj(label_name,[rt((16 if coin_icon else 0,0),(size[0]-(64 if coin_icon else 20),size[1]-16)),text(32,"#1c2a38",t=label_text)]))
    return obj(name,[rt(pos,size),img(face,"RoundedRectangle",24,ray=True),
        {"type":"Button","highlightedColor":"#fff1c2","pressedColor":"#c8c8c8","disabledColor":"#8a8a8a80"}],kids)
def fuel_card(name, x, button, h=250):
    return obj(name,[rt((x,0),(200,h)),img("#253747","RoundedRectangle",20)],[
        fuelcan("Icon",(0,h/2-(59 if h>=250 else 52)),2.2 if h>=250 else 2.0),
        obj("Title",[rt((0,h/2-(127 if h>=250 else 118)),(184,48)),text(32)]),
        button])
def coins_card(name, x, button):
    return obj(name,[rt((x,0),(200,250)),img("#253747","RoundedRectangle",20)],[
        obj("Icon",[rt((0,66),(80,80))],[coin("Back",(10,8),52),coin("Front",(-10,-6),52)]),
        obj("Title",[rt((0,-2),(184,48)),text(30,"#ffd23f")]),
        button])
def chips(lifes_path_name="actLifes", money_name="Money"):
    return [
    obj("FuelChip",[rt((28,-26),(180,56),anchor=(0,1),pivot=(0,1)),img("#253747","RoundedRectangle",28)],[
        fuelcan("Icon",(-50,0),1.2),
        obj(lifes_path_name,[rt((20,0),(100,48)),text(34,"#ffffff","MiddleCenter")])]),
    obj("CoinChip",[rt((-28,-26),(220,56),anchor=(1,1),pivot=(1,1)),img("#253747","RoundedRectangle",28)],[
        coin("Icon",(-80,0),34),
        obj(money_name,[rt((24,0),(140,48)),text(34,"#ffd23f","MiddleLeft")])])]

window=widget("Window",W+"Panel",(0,0),(960,540),extra={":Image.color":"#1c2a38"},children=chips()+[
    obj("Header",[rt((0,-22),(460,64),anchor=(0.5,1),pivot=(0.5,1)),text(56)]),
    obj("TimeleftPanel",[rt((0,-100),(300,40),anchor=(0.5,1),pivot=(0.5,1))],[obj("Timeleft",[rt((0,0),(300,40)),text(26,"#a9bccb")])],active=False),
    obj("Divider",[rt((0,-94),(880,3),anchor=(0.5,1),pivot=(0.5,1)),img("#2c4257")]),
    obj("Offers",[rt((0,2),(880,250))],[
        fuel_card("Fuel1",-330,buy_button("LifeBuy1","LifePriceLabel1",(0,-72),label_text="2000")),
        fuel_card("Fuel3",-110,buy_button("LifeBuy5","LifePriceLabel5",(0,-72))),
        fuel_card("Fuel5",110,buy_button("LifeBuyFull","Price",(0,-72),label_text="8000")),
        coins_card("FreeCoins",330,buy_button("btn_freecoins","Label",(0,-72),coin_icon=False,face="#f28c28")),
    ]),
    widget("Close",W+"SecondaryButton",(0,24),(300,96),anchor=(0.5,0),pivot=(0.5,0)),
])
P="Window/Offers/"
doc=obj("ShopPopupGUI",[full(),
  {"type":"ShopPopupGUI","LifeBuy1":P+"Fuel1/LifeBuy1","LifeBuy5":P+"Fuel3/LifeBuy5","LifeBuyFull":P+"Fuel5/LifeBuyFull",
   "btn_freecoins":P+"FreeCoins/btn_freecoins","btn_close":"Window/Close",
   "LifePriceLabel1":P+"Fuel1/LifeBuy1/LifePriceLabel1","LifePriceLabel5":P+"Fuel3/LifeBuy5/LifePriceLabel5",
   "actLifes":"Window/FuelChip/actLifes","Money":"Window/CoinChip/Money","Timeleft":"Window/TimeleftPanel/Timeleft",
   "offerwall_label":P+"FreeCoins/Title"},
  {"type":"TextLocalizer","LocalizableTexts":[
    {"ID":"SHOP","label":"Window/Header"},
    {"ID":"FUEL_1","label":P+"Fuel1/Title"},
    {"ID":"FUEL_3","label":P+"Fuel3/Title"},
    {"ID":"FUEL_5","label":P+"Fuel5/Title"},
    {"ID":"WATCH_VIDEO","label":P+"FreeCoins/btn_freecoins/Label"},
    {"ID":"back","label":"Window/Close/Label"}]}],
  [{"name":"Scrim","template":W+"Scrim"},window])
dump("ShopPopupGUI", doc)

# ---- The refuel screen ----
window=widget("Window",W+"Panel",(0,0),(900,540),extra={":Image.color":"#1c2a38"},children=[
    # The shop first: a pad's first press lands on it.
    widget("Shop",W+"Button",(190,24),(320,104),anchor=(0.5,0),pivot=(0.5,0)),
    widget("Back",W+"SecondaryButton",(-190,24),(300,96),anchor=(0.5,0),pivot=(0.5,0)),
    obj("Header",[rt((0,-22),(600,64),anchor=(0.5,1),pivot=(0.5,1)),text(56)]),
    obj("Divider",[rt((0,-94),(820,3),anchor=(0.5,1),pivot=(0.5,1)),img("#2c4257")]),
    obj("BuyFuel",[rt((0,-104),(700,44),anchor=(0.5,1),pivot=(0.5,1)),text(30,"#a9bccb")]),
    obj("Offers",[rt((0,-6),(700,230))],[
        fuel_card("Fuel1",-220,buy_button("LifeBuy1","Price",(0,-70),(176,80),label_text="2000"),230),
        fuel_card("Fuel3",0,buy_button("LifeBuy5","LifePriceLabel5",(0,-70),(176,80)),230),
        fuel_card("Fuel5",220,buy_button("LifeBuyFull","Price",(0,-70),(176,80),label_text="8000"),230),
    ]),
])
P="Window/Offers/"
doc=obj("OutOfFuelGUI",[full(),
  {"type":"OutOfFuelGUI","LifeBuy1":P+"Fuel1/LifeBuy1","LifeBuy5":P+"Fuel3/LifeBuy5","LifeBuyFull":P+"Fuel5/LifeBuyFull",
   "btn_shop":"Window/Shop","btn_close":"Window/Back",
   "windowtitle":"Window/Header","buyfueltext":"Window/BuyFuel","LifePriceLabel5":P+"Fuel3/LifeBuy5/LifePriceLabel5",
   "shoptext":"Window/Shop/Label","backtext":"Window/Back/Label","greyPrice":"#6b7884"},
  {"type":"TextLocalizer","LocalizableTexts":[
    {"ID":"FUEL_1","label":P+"Fuel1/Title"},
    {"ID":"FUEL_3","label":P+"Fuel3/Title"},
    {"ID":"FUEL_5","label":P+"Fuel5/Title"}]}],
  [{"name":"Scrim","template":W+"Scrim"},window])
dump("OutOfFuelGUI", doc)

# ---- The alert toast: its own canvas above every layer; it never takes a touch ----

toast=obj("AlertToast",[{"type":"Canvas","sortOrder":40},full(),
  {"type":"AlertToast","toast":"Toast","label":"Toast/Label","group":"Toast"}],[
  obj("Toast",[rt((0,28),(680,72),anchor=(0.5,0),pivot=(0.5,0)),img("#e8eef3f2","RoundedRectangle",36),
     {"type":"CanvasGroup","alpha":0,"interactable":False,"blocksPointer":False}],[
     obj("Label",[rt((0,0),(632,56)),text(30,"#1c2a38")])],active=False)])
dump("AlertToast", toast)
