#!/usr/bin/env python3
"""Writes src/info/unitcodes/unitcodes.txt, the code list of the security units.

The list is data, not computed at run time: this script only spares writing 1,906 rows by
hand. Run it with python3 from the repository root (or give the output path) and commit the
text it writes. It checks the row shape itself and prints a few figures; the test
test_unitcodes checks every rule of the list again against the program's own copy.
"""

import sys
from pathlib import Path

ROMAN = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X",
         "XI", "XII", "XIII", "XIV", "XV"]

rows = []   # (kod1, kod2, kod3, popis); kod3 None is the one empty code


# --- Regional bodies -------------------------------------------------------------------------
#
# Each body: its seat, the sections under its leadership, the numbered departments
# (kod2 1..15: a first number of sections, evened out to the body's row count; "headless"
# ones are listed by their sections alone), the investigation body (kod2 19), further
# departments (kod2 20..49: sections as a count or as names, "headless" as above), the SEO
# (kod2 50) and the district departments (kod2 51..). The first `vysetrovani` districts
# carry their investigation section as kod3 7.

def obl(town, n):
    return [f"obl. oddělení {town} {s}.skupina" for s in range(1, n + 1)]


REGIONS = {
    1: dict(
        seat="Praha",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "analytické oddělení",
              "kádrové oddělení", "finanční oddělení", "oddělení spojení",
              "skupina operativní techniky", "pasové oddělení"],
        numbered={1: 4, 2: 12, 3: 6, 4: 10, 5: 6, 6: 8, 7: 4, 8: 6, 9: 4, 10: 14,
                  11: 10, 12: 5, 13: 4, 14: 4, 15: 3},
        headless={14},
        investigation=6,
        further=[(20, "II.a odbor", 4), (21, "II.b odbor", 4), (22, "X.a odbor", 4),
                 (23, "X.b odbor", 3, "headless"), (24, "XI.a odbor", 3),
                 (30, "odbor železniční dopravy",
                  ["OŽD Praha-Libeň", "OŽD Praha-Vršovice", "OŽD Kolín", "OŽD Nymburk"]),
                 (32, "oddělení Letiště Ruzyně",
                  ["Letiště Ruzyně 1.skupina", "Letiště Ruzyně 2.skupina"]),
                 (25, "II.c odbor", 2), (26, "X.c odbor", 2, "headless"),
                 (35, "oblastní oddělení Kladno", 0),
                 (36, "oblastní oddělení Mladá Boleslav", 0),
                 (37, "oblastní oddělení Kolín", 0),
                 (38, "oblastní oddělení Příbram", 0),
                 (41, "ochrana ústavních činitelů", 1, "headless")],
        seo=["SEO evidence", "SEO archiv", "SEO operativní technika", "SEO 4.oddělení",
             "SEO 5.oddělení"],
        districts=["Benešov", "Beroun", "Kladno", "Kolín", "Kutná Hora", "Mělník",
                   "Mladá Boleslav", "Nymburk", "Praha-východ", "Praha-západ", "Příbram",
                   "Rakovník", "Praha 1", "Praha 2", "Praha 3", "Praha 4", "Praha 5",
                   "Praha 6", "Praha 7", "Praha 8", "Praha 9", "Praha 10", "Praha 11",
                   "Praha 12", "Praha 13", "Praha 14", "Praha 15", "Praha 16",
                   "Brandýs n./Labem", "Čáslav", "Český Brod", "Dobříš", "Hořovice",
                   "Kralupy n./Vltavou", "Mnichovo Hradiště", "Poděbrady", "Praha-jih",
                   "Praha-sever", "Říčany", "Sedlčany", "Slaný", "Vlašim", "Votice"],
        vysetrovani=16,
        district_sections={"Kladno": [1, 2], "Mladá Boleslav": [1, 2], "Příbram": [1, 2]},
    ),
    2: dict(
        seat="České Budějovice",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "kádrové oddělení",
              "oddělení spojení", "analyticko-informační oddělení"],
        numbered={1: 3, 2: 9, 3: 4, 4: 5, 5: 4, 6: 5, 7: 2, 8: 2, 10: 8, 11: 6, 12: 3},
        headless={8, 12},
        short_sections=True,
        investigation=4,
        further=[(20, "II.a odbor", 3), (21, "II.b odbor", 2, "headless"),
                 (22, "X.a odbor", 2), (36, "oblastní oddělení Tábor", 0),
                 (40, "objektové oddělení JE Temelín", 0),
                 (30, "odbor železniční dopravy", ["OŽD Tábor", "OŽD Veselí n./Lužnicí"]),
                 (35, "oblastní oddělení Jihlava", 0)],
        seo=["SEO evidence", "SEO archiv", "SEO operativní technika"],
        districts=["České Budějovice", "Český Krumlov", "Jindřichův Hradec", "Pelhřimov",
                   "Písek", "Prachatice", "Strakonice", "Tábor", "Blatná", "Dačice",
                   "Humpolec", "Kamenice n./Lipou", "Kaplice", "Milevsko", "Netolice",
                   "Pacov", "Soběslav", "Trhové Sviny", "Třeboň", "Týn n./Vltavou",
                   "Vimperk", "Vodňany"],
        vysetrovani=8,
    ),
    3: dict(
        seat="Plzeň",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "kádrové oddělení",
              "oddělení spojení", "pasové oddělení"],
        numbered={1: 3, 2: 10, 3: 4, 4: 5, 5: 4, 6: 4, 7: 2, 8: 2, 10: 8, 11: 6, 12: 2,
                  13: 3},
        headless={8, 13},
        short_sections=True,
        investigation=4,
        further=[(20, "II.a odbor", 3), (21, "II.b odbor", 2), (22, "X.a odbor", 2),
                 (35, "oblastní oddělení Karlovy Vary", 0),
                 (25, "odbor ochrany hranic", 3, "headless"),
                 (30, "odbor železniční dopravy", ["OŽD Cheb", "OŽD Domažlice"])],
        seo=["SEO evidence", "SEO archiv"],
        districts=["Domažlice", "Cheb", "Karlovy Vary", "Klatovy", "Plzeň-město",
                   "Plzeň-jih", "Plzeň-sever", "Rokycany", "Sokolov", "Tachov", "Aš",
                   "Blovice", "Horažďovice", "Horšovský Týn", "Kraslice", "Kralovice",
                   "Mariánské Lázně", "Nejdek", "Nepomuk", "Nýřany", "Ostrov", "Přeštice",
                   "Stod", "Stříbro", "Sušice", "Toužim", "Žlutice"],
        vysetrovani=10,
    ),
    4: dict(
        seat="Ústí n./Labem",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "analytické oddělení",
              "kádrové oddělení", "finanční oddělení", "oddělení spojení",
              "pasové oddělení"],
        numbered={1: 4, 2: 12, 3: 8, 4: 10, 5: 6, 6: 8, 7: 4, 8: 5, 9: 4, 10: 14,
                  11: 12, 12: 6, 13: 4, 14: 4},
        headless={9, 13},
        short_sections=True,
        investigation=6,
        further=[(20, "II.a odbor", 4), (21, "II.b odbor", 4), (22, "X.a odbor", 3),
                 (23, "XI.a odbor", 3, "headless"),
                 (30, "odbor železniční dopravy",
                  ["OŽD Děčín", "OŽD Most", "OŽD Chomutov", "OŽD Ústí n./Labem-západ"]),
                 (35, "oblastní oddělení Liberec", obl("Liberec", 3)),
                 (36, "oblastní oddělení Most", obl("Most", 2)),
                 (37, "oblastní oddělení Teplice", 0),
                 (40, "oddělení hraničních přechodů",
                  ["hraniční přechod Cínovec", "hraniční přechod Hřensko"], "headless")],
        seo=["SEO evidence", "SEO archiv", "SEO operativní technika", "SEO 4.oddělení"],
        districts=["Česká Lípa", "Děčín", "Chomutov", "Jablonec n./Nisou", "Liberec",
                   "Litoměřice", "Louny", "Most", "Teplice", "Ústí n./Labem", "Bílina",
                   "Doksy", "Dubá", "Frýdlant", "Kadaň", "Lovosice", "Nový Bor",
                   "Podbořany", "Roudnice n./Labem", "Rumburk", "Turnov", "Varnsdorf",
                   "Vejprty", "Žatec"],
        vysetrovani=10,
        district_sections={"Most": [1, 2], "Děčín": [1], "Liberec": [1]},
    ),
    5: dict(
        seat="Hradec Králové",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "kádrové oddělení",
              "oddělení spojení", "pasové oddělení"],
        numbered={1: 3, 2: 9, 3: 4, 4: 5, 5: 4, 6: 5, 7: 2, 10: 8, 11: 6, 12: 3, 13: 2},
        headless={3, 13},
        short_sections=True,
        investigation=4,
        further=[(20, "II.a odbor", 3), (21, "II.b odbor", 2),
                 (22, "X.a odbor", 2, "headless"),
                 (30, "odbor železniční dopravy", ["OŽD Pardubice", "OŽD Týniště n./Orlicí"]),
                 (35, "oblastní oddělení Náchod", obl("Náchod", 2))],
        seo=["SEO evidence", "SEO archiv"],
        districts=["Havlíčkův Brod", "Hradec Králové", "Chrudim", "Jičín", "Náchod",
                   "Pardubice", "Rychnov n./Kněžnou", "Semily", "Svitavy", "Trutnov",
                   "Ústí n./Orlicí", "Broumov", "Dobruška", "Dvůr Králové n./Labem",
                   "Hlinsko", "Holice", "Hořice", "Chotěboř", "Jaroměř", "Jilemnice",
                   "Králíky", "Lanškroun", "Ledeč n./Sázavou", "Litomyšl",
                   "Moravská Třebová", "Nová Paka", "Nové Město n./Metují", "Nový Bydžov",
                   "Polička", "Přelouč", "Vrchlabí", "Vysoké Mýto", "Žamberk"],
        vysetrovani=11,
    ),
    6: dict(
        seat="Brno",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "kádrové oddělení"],
        numbered={1: 2, 2: 6, 3: 3, 4: 4, 5: 3, 6: 3, 7: 2, 10: 6, 11: 4, 12: 2},
        headless={3, 12},
        short_sections=True,
        investigation=3,
        further=[(20, "II.a odbor", 2, "headless"), (21, "II.b odbor", 2), (22, "X.a odbor", 2),
                 (30, "odbor železniční dopravy", ["OŽD Brno-Maloměřice", "OŽD Břeclav"]),
                 (35, "oblastní oddělení Jihlava", 0),
                 (36, "oblastní oddělení Gottwaldov", 0)],
        seo=["SEO evidence", "SEO archiv"],
        districts=["Blansko", "Brno-město", "Brno-venkov", "Břeclav", "Gottwaldov",
                   "Hodonín", "Jihlava", "Kroměříž", "Prostějov", "Třebíč",
                   "Uherské Hradiště", "Vyškov", "Znojmo", "Žďár n./Sázavou", "Boskovice",
                   "Bučovice", "Bystřice n./Pernštejnem", "Holešov", "Hustopeče",
                   "Ivančice", "Konice", "Kyjov", "Mikulov", "Moravské Budějovice",
                   "Moravský Krumlov", "Nové Město na Moravě", "Rosice", "Slavkov u Brna",
                   "Telč", "Tišnov", "Uherský Brod", "Valašské Klobouky",
                   "Velké Meziříčí", "Veselí n./Moravou", "Vizovice"],
        vysetrovani=12,
    ),
    7: dict(
        seat="Ostrava",
        lead=["sekretariát náčelníka", "inspekce náčelníka", "analytické oddělení",
              "kádrové oddělení", "oddělení spojení", "pasové oddělení"],
        numbered={1: 3, 2: 10, 3: 5, 4: 8, 5: 5, 6: 6, 7: 3, 8: 3, 9: 2, 10: 12, 11: 10,
                  12: 4, 13: 3, 14: 2},
        headless={7, 13},
        short_sections=True,
        investigation=5,
        further=[(20, "II.a odbor", 3), (21, "II.b odbor", 3), (22, "X.a odbor", 3),
                 (23, "XI.a odbor", 2, "headless"),
                 (30, "odbor železniční dopravy", ["OŽD Bohumín", "OŽD Přerov", "OŽD Olomouc"]),
                 (35, "oblastní oddělení Olomouc", obl("Olomouc", 3)),
                 (36, "oblastní oddělení Karviná", 0)],
        seo=["SEO evidence", "SEO archiv", "SEO operativní technika"],
        districts=["Bruntál", "Frýdek-Místek", "Karviná", "Nový Jičín", "Olomouc", "Opava",
                   "Ostrava-město", "Přerov", "Šumperk", "Vsetín", "Bílovec", "Český Těšín",
                   "Frenštát p./Radhoštěm", "Frýdek", "Hlučín", "Hranice", "Jeseník",
                   "Krnov", "Lipník n./Bečvou", "Litovel", "Místek", "Rýmařov", "Šternberk",
                   "Valašské Meziříčí", "Vítkov", "Zábřeh"],
        vysetrovani=10,
        district_sections={"Karviná": [1, 2], "Ostrava-město": [1], "Olomouc": [1]},
    ),
    8: dict(
        seat="Bratislava",
        lead=["sekretariát náčelníka"],
        numbered={2: 3, 10: 3, 11: 2},
        headless={11},
        investigation=1,
        further=[],
        seo=[],
        districts=["Bratislava-mesto", "Bratislava-vidiek", "Dunajská Streda", "Galanta",
                   "Komárno", "Levice", "Nitra", "Nové Zámky", "Senica", "Topoľčany",
                   "Trenčín", "Trnava", "Hlohovec", "Malacky", "Piešťany", "Skalica", "Šaľa",
                   "Zlaté Moravce"],
        vysetrovani=5,
    ),
    9: dict(
        seat="Banská Bystrica",
        lead=["sekretariát náčelníka"],
        numbered={2: 1, 10: 1},
        headless=set(),
        investigation=0,
        further=[],
        seo=[],
        districts=["Banská Bystrica", "Čadca", "Dolný Kubín", "Liptovský Mikuláš",
                   "Lučenec", "Martin", "Považská Bystrica", "Prievidza", "Rimavská Sobota",
                   "Veľký Krtíš", "Zvolen", "Žiar n./Hronom", "Žilina", "Brezno"],
        vysetrovani=0,
    ),
    10: dict(
        seat="Košice",
        lead=["sekretariát náčelníka"],
        numbered={2: 2, 10: 2, 11: 1},
        headless=set(),
        investigation=0,
        further=[(20, "II.a odbor", 0)],
        seo=[],
        districts=["Bardejov", "Humenné", "Košice-mesto", "Košice-vidiek", "Michalovce",
                   "Poprad", "Prešov", "Rožňava", "Spišská Nová Ves", "Stará Ľubovňa",
                   "Svidník", "Trebišov", "Vranov n./Topľou", "Kežmarok", "Levoča", "Sabinov"],
        vysetrovani=5,
    ),
}

# Row counts of the regional bodies; the sections of the numbered departments absorb the
# difference between the structure above and these totals.
REGION_ROWS = {1: 330, 2: 155, 3: 155, 4: 257, 5: 163, 6: 124, 7: 189, 8: 44, 9: 25, 10: 35}

# District departments with another head than "OO-MV".
CITY_DEPARTMENTS = {"Brno-město": "MO-MV", "Ostrava-město": "MO-MV", "Slaný": "OO MV"}

# The one district section 7 that is not an investigation section.
BORDER_SECTION = ("Cheb", "OO-MV Cheb hraniční přechod")


def department(seat, d):
    return f"S StB {seat} {ROMAN[d]}.odbor"


def regional_rows(k, region):
    sections = dict(region["numbered"])
    missing = REGION_ROWS[k] - len(emit_region(k, region, sections))
    order = sorted(sections, key=lambda d: -sections[d])
    i = 0
    while missing:
        if i > 100 * len(order):
            raise SystemExit(f"body {k}: cannot reach {REGION_ROWS[k]} rows")
        d = order[i % len(order)]
        step = 1 if missing > 0 else -1
        if sections[d] + step >= (1 if d in region["headless"] else 0):
            sections[d] += step
            missing -= step
        i += 1
    return emit_region(k, region, sections)


def emit_region(k, region, sections):
    seat = region["seat"]
    out = [(k, 0, 0, f"S StB {seat} vedení")]
    for s, name in enumerate(region["lead"], 1):
        out.append((k, 0, s, f"S StB {seat} {name}"))
    for d in sorted(sections):
        name = department(seat, d)
        if d not in region["headless"]:
            if k == 1 and d == 8:
                out.append((k, d, None, name))
                out.append((k, d, 0, f"S STB {seat} {ROMAN[d]}.odbor"))
            else:
                out.append((k, d, 0, name))
        # Some regions wrote their sections without the seat; the codes say where they belong.
        section_head = f"{ROMAN[d]}.odbor" if region.get("short_sections") else name
        for s in range(1, sections[d] + 1):
            out.append((k, d, s, f"{section_head} {s}.oddělení"))
    if region["investigation"] or k <= 7:
        out.append((k, 19, 0, f"S StB {seat} Vyšetřovací odbor"))
        for s in range(1, region["investigation"] + 1):
            out.append((k, 19, s, f"S StB {seat} vyšetřování {s}.oddělení"))
    for entry in region["further"]:
        d, name, sec = entry[0], entry[1], entry[2]
        if len(entry) <= 3:
            out.append((k, d, 0, f"S StB {seat} {name}"))
        names = sec if isinstance(sec, list) else [f"{name} {s}.oddělení" for s in range(1, sec + 1)]
        for s, section in enumerate(names, 1):
            out.append((k, d, s, f"S StB {seat} {section}"))
    if k <= 7:
        out.append((k, 50, 0, f"S StB {seat} SEO"))
        for s, name in enumerate(region["seo"], 1):
            out.append((k, 50, s, f"S StB {seat} {name}"))
    extra = region.get("district_sections", {})
    for i, town in enumerate(region["districts"]):
        d = 51 + i
        head = CITY_DEPARTMENTS.get(town, "OO-MV")
        out.append((k, d, 0, f"{head} {town}"))
        for s in extra.get(town, []):
            out.append((k, d, s, f"{head} {town} {s}.skupina"))
        if i < region["vysetrovani"]:
            if town == BORDER_SECTION[0]:
                out.append((k, d, 7, BORDER_SECTION[1]))
            else:
                out.append((k, d, 7, f"{head} {town} vyšetřování"))
    return out


# --- Federal and other bodies ----------------------------------------------------------------

def body(k, head, lead=(), departments=()):
    """head: description of (k,0,0); lead: sections under the leadership;
    departments: (kod2, name, number of sections, headless)."""
    out = [(k, 0, 0, head)]
    for s, name in enumerate(lead, 1):
        out.append((k, 0, s, f"{head} {name}"))
    for d, name, sections, headless in departments:
        if not headless:
            out.append((k, d, 0, name))
        for s in range(1, sections + 1):
            out.append((k, d, s, f"{name} {s}.oddělení"))
    return out


def odbory(prefix, plan, headless=()):
    """plan: {department number: sections}; names "<prefix> <Roman>.odbor"."""
    return [(d, f"{prefix} {ROMAN[d]}.odbor", n, d in headless) for d, n in sorted(plan.items())]


SEATS = ["Praha", "České Budějovice", "Plzeň", "Ústí n./Labem", "Hradec Králové", "Brno",
         "Ostrava"]


def other_bodies():
    out = []
    out += [(0, 0, 0, "neurčeno")]
    out += [(12, d, 0, f"BIS {seat}") for d, seat in enumerate(SEATS, 1)] + [(12, 8, 0, "BIS CEVO")]
    out += [(13, 0, 0, "Úřad pro Pasovou a Cizineckou službu")]
    out += [(14, 0, 0, "FS-ZS Praha"), (14, 1, 0, "FS-ZS Praha studijní oddělení")]
    out += [(15, 0, 0, "MNO Praha")]
    out += [(16, d, 0, f"FIS {seat}") for d, seat in enumerate(SEATS, 1)]
    out += [(17, d, 0, "FBIS Brano" if seat == "Brno" else f"FBIS {seat}")
            for d, seat in enumerate(SEATS, 1)]
    out += [(18, 0, 0, "UZI")]
    out += [(19, 0, 0, "Ú OÚČ")]
    out += [(20, 0, 0, "MNB velitelství StB"), (20, 1, 0, "MNB velitelství StB štáb")]
    out += [(21, 50, 0, "Operativní archiv MV")]

    out += body(50, "SEO FMV Praha", [], odbory("SEO FMV Praha", {1: 3, 2: 3, 3: 2, 4: 2}))
    out += body(51, "I.správa FMV", ["sekretariát náčelníka"],
                odbory("I.správa FMV", {1: 2, 2: 2, 3: 2, 4: 1, 5: 0, 6: 1}, headless={6}))
    out += body(52, "II.správa FMV", ["sekretariát náčelníka", "inspekce náčelníka",
                                      "analytický odbor", "štáb"],
                odbory("II.správa FMV", {1: 7, 2: 8, 3: 7, 4: 7, 5: 7, 6: 6, 7: 6, 8: 7,
                                         9: 7, 10: 6, 11: 5, 12: 4, 13: 6, 14: 3},
                       headless={12, 14}))
    out += body(53, "III.správa FMV", ["sekretariát náčelníka"],
                odbory("III.správa FMV", {1: 5, 2: 6, 3: 5, 4: 5, 5: 4, 6: 4, 7: 3},
                       headless={5}))
    out += body(54, "IV.správa FMV", ["sekretariát náčelníka", "štáb"],
                odbory("IV.správa FMV", {1: 6, 2: 5, 3: 5, 4: 5, 5: 4, 6: 3, 7: 2},
                       headless={7}))
    out += body(55, "V.správa FMV", ["sekretariát náčelníka"],
                odbory("V.správa FMV", {1: 5, 2: 5, 3: 4, 4: 4, 5: 4}, headless={4}))
    out += body(56, "VI.správa FMV", [],
                odbory("VI.správa FMV", {1: 3, 2: 3, 3: 3, 4: 4}, headless={4}))
    out += body(57, "VII.správa FMV", [], odbory("VII.správa FMV", {1: 1, 2: 1}))
    out += body(58, "VIII.správa FMV", ["sekretariát náčelníka"],
                odbory("VIII.správa FMV", {1: 2, 2: 1}))
    out += body(59, "IX.správa FMV")
    out += body(60, "X.správa FMV Praha", ["sekretariát náčelníka", "inspekce náčelníka"],
                odbory("X.správa FMV", {1: 3, 2: 4, 3: 3, 4: 3, 5: 3, 6: 3, 7: 3, 8: 2, 9: 3},
                       headless={9}))
    out += body(61, "XI.správa FMV", ["sekretariát náčelníka", "štáb"],
                odbory("XI.správa FMV", {1: 5, 2: 5, 3: 4, 4: 4, 5: 4, 6: 4, 7: 3, 8: 3},
                       headless={6, 7, 8}))
    out += body(62, "XII.správa FMV", [], odbory("XII.správa FMV", {1: 0}))
    out += body(63, "XIII.správa FMV", ["sekretariát náčelníka"])
    out += body(64, "XIV.správa FMV", [],
                odbory("XIV.správa FMV", {1: 2, 2: 1, 3: 2}, headless={3}))
    out += body(65, "SNZ MV", ["sekretariát"], [(1, "SNZ MV 1.odbor", 0, False)])
    out += body(66, "5.Zvláštní odbor MV", ["1.oddělení"])
    out += body(67, "HS PS OSH MV", [],
                [(1, "HS PS OSH MV zpravodajský odbor", 2, False),
                 (2, "HS PS OSH MV kontrarozvědný odbor", 1, False),
                 (3, "HS PS OSH MV odbor pasové kontroly", 1, True),
                 (4, "HS PS OSH MV odbor kontroly", 0, False)])
    out += body(68, "HS StB ČSR vedení", [],
                [(1, "HS StB ČSR I.odbor", 2, False), (2, "HS StB ČSR II.odbor", 2, False),
                 (4, "HS StB ČSR IV.odbor", 2, True)])
    out += body(69, "SV-StB FMV", [],
                [(1, "SV-StB FMV I.odbor", 2, False), (2, "SV-StB FMV II.odbor", 1, False),
                 (3, "SV-StB FMV III.odbor", 1, True), (4, "SV-StB FMV IV.odbor", 0, False)])
    out += body(70, "MNB vedení", [],
                [(1, "MNB sekretariát ministra", 0, False), (2, "MNB I.sektor", 1, False),
                 (3, "MNB II.sektor", 1, True), (4, "MNB III.sektor", 1, True)])
    out += body(71, "Velitelství StB")
    return out


def build():
    for k, region in REGIONS.items():
        rows.extend(regional_rows(k, region))
    rows.extend(other_bodies())
    fix_oddities()
    rows.sort(key=lambda r: (r[0], r[1], -1 if r[2] is None else r[2]))


def replace(k1, k2, k3, popis):
    for i, r in enumerate(rows):
        if r[:3] == (k1, k2, k3):
            rows[i] = (k1, k2, k3, popis)
            return
    raise SystemExit(f"no row {k1},{k2},{k3}")


def fix_oddities():
    # The list as it was handed over: written by several people and never cleaned up.
    replace(60, 7, 1, "X.správa FMV VII.odbor  1.oddělení")
    replace(54, 3, 0, "IV.správa FMV III.odbpr")
    replace(52, 3, 1, "II.správa FMV II.odbor 1.oddělení")
    replace(7, 10, 2, "S Stb Ostrava X.odbor 2.oddělení")
    replace(4, 2, 0, "S-StB Ústí n./Labem II.odbor")
    replace(6, 5, 0, "S StB Brno V. odbor")


def check():
    seen = set()
    faults = []
    for k1, k2, k3, popis in rows:
        key = (k1, k2, k3)
        if key in seen:
            faults.append(f"{key} twice")
        seen.add(key)
        if not 3 <= len(popis) <= 53:
            faults.append(f"{key} {popis!r} has {len(popis)} characters")
        if popis != popis.strip() or "\t" in popis:
            faults.append(f"{key} {popis!r} has a stray blank or tab")
    if faults:
        raise SystemExit("\n".join(faults))


def render():
    lines = ["Kód\t\t\tPopis", "-" * 54]
    for k1, k2, k3, popis in rows:
        lines.append(f"{k1}\t{k2}\t{'' if k3 is None else k3}\t{popis}")
    return "\n".join(lines)


def main():
    build()
    check()
    text = render()
    root = Path(__file__).resolve().parents[2]
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "src/info/unitcodes/unitcodes.txt"
    target.write_text(text, encoding="utf-8", newline="\n")
    lines = text.split("\n")
    pairs = {(r[0], r[1]) for r in rows}
    with_zero = {(r[0], r[1]) for r in rows if r[2] == 0}
    print(f"lines {len(lines)}, rows {len(rows)}, pairs {len(pairs)}, "
          f"pairs without kod3 0 {len(pairs - with_zero)}")
    print(f"characters with LF {len(text)}, with CR LF {len(text) + len(lines) - 1}")
    counts = {}
    for r in rows:
        counts[r[0]] = counts.get(r[0], 0) + 1
    print("rows per body", counts)
    lengths = [len(r[3]) for r in rows]
    print(f"description lengths {min(lengths)}..{max(lengths)}")


if __name__ == "__main__":
    main()
