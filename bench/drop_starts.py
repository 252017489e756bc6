#!/usr/bin/env python3
"""Writes a large interchange in which every loop start of one kind is missing,
or the same file whole, for timing the road on loops opened without their
start against the same file read as written.

usage: drop_starts.py KIND SIZE_MB FILE [--whole] [--unknown N]

KIND (the start dropped from every unit, or one unit in so many with a fault
of its own; one transaction set of many units, but for n1, whose payer stands
once a set: a set a unit):
  hl20  837P billing provider levels (each with a subscriber and a claim)
  hl22  837P subscriber levels
  hl23  837P patient levels
  nm1   837P subscriber names (NM1*IL)
  hl22nm1  837P subscriber levels and their names' NM1*IL, both
  clm   837P claims
  lx    837P service lines
  ins   834 members
  p3    834 members' provider names (NM1*P3 of each coverage's provider, loop 2310)
  ent   820 entities
  clp   835 claims
  n1    835 payers (N1*PR)
  hl278nm1  278 levels and their names, every HL and NM1 (a review's whole tree a unit)
  eq    270 inquiries of one subscriber (EQ and its date), every 65th without its EQ
  eqdate  270 inquiries of one subscriber (EQ, III and its date), every 65th with its
        date written ahead of its III (--whole: every one in order)
  sv1ahead  837P claims of 50 service lines each, every line's SV1 written ahead of its LX
        (--whole: every one in order)
  stcahead  277 claims of 50 services each, every service's STC written ahead of its SVC
        (--whole: every one in order)
"""
import sys

KINDS = ("hl20", "hl22", "hl23", "nm1", "hl22nm1", "clm", "lx", "ins", "p3", "ent", "clp", "n1", "hl278nm1", "eq",
         "eqdate", "sv1ahead", "stcahead")
# Kinds whose fault is a segment of every unit written ahead of its loop's start.
AHEAD = {"sv1ahead": ("SV1*", "LX*"), "stcahead": ("STC*", "SVC*")}
# Kinds whose fault is in one inquiry in so many (the others whole).
EVERY = {"eq": 65, "eqdate": 65}


def claim(k):
    return [f"CLM*C{k}*100***11::1*Y*A*Y*Y*C", "HI*BK:4019",
            "LX*1", "SV1*HC:99213*60*UN*1***1", "DTP*472*D8*20070301",
            "LX*2", "SV1*HC:99212*40*UN*1***1", "DTP*472*D8*20070302"]


def subscriber(k, patient):
    segs = ["SBR*P**GRP01******CI" if patient else "SBR*P*18*GRP01******CI",
            f"NM1*IL*1*DOE*JOHN****MI*ABC{k}", "N3*1 ELM ST", "N4*ANYTOWN*PA*17000"]
    if not patient:
        segs.append("DMG*D8*19700101*M")
    return segs + ["NM1*PR*2*PAYER*****PI*99999"]


def unit_837(kind, k, hl):
    """One unit of an 837P set and the next HL number; hl is the first free."""
    out = []
    if kind == "hl20":
        out += [f"HL*{hl}**20*1", "NM1*85*2*CLINIC*****24*123456789", "N3*100 MAIN ST",
                "N4*ANYTOWN*PA*17000"]
        out += [f"HL*{hl + 1}*{hl}*22*0"] + subscriber(k, False) + claim(k)
        return out, hl + 2
    if kind == "hl23":
        out += [f"HL*{hl}*1*22*1"] + subscriber(k, True)
        out += [f"HL*{hl + 1}*{hl}*23*0", "PAT*19", f"NM1*QC*1*DOE*JANE", "N3*1 ELM ST",
                "N4*ANYTOWN*PA*17000", "DMG*D8*19900101*F"] + claim(k)
        return out, hl + 2
    out += [f"HL*{hl}*1*22*0"] + subscriber(k, False) + claim(k)
    return out, hl + 1


def dropped(kind, seg):
    """Whether seg is a start of the kind dropped (of eq and eqdate, an inquiry's
    start: with_faults tells which inquiries have their fault)."""
    e = seg.split("*")
    if kind == "hl22nm1":
        return dropped("hl22", seg) or dropped("nm1", seg)
    if kind in ("hl20", "hl22", "hl23"):
        return e[0] == "HL" and len(e) > 3 and e[3] == kind[2:]
    return {
        "nm1": e[0] == "NM1" and e[1:2] == ["IL"], "p3": e[0] == "NM1" and e[1:2] == ["P3"],
        "hl278nm1": e[0] in ("HL", "NM1"),
        "clm": e[0] == "CLM", "lx": e[0] == "LX", "ins": e[0] == "INS", "ent": e[0] == "ENT",
        "clp": e[0] == "CLP", "n1": e[0] == "N1" and e[1:2] == ["PR"], "eq": e[0] == "EQ", "eqdate": e[0] == "EQ",
        "sv1ahead": False, "stcahead": False,
    }[kind]


def written_ahead(kind, body):
    """A set's segments with every segment of the kind written right ahead of its loop's start."""
    seg_id, start = AHEAD[kind]
    out = body[:]
    for i in range(1, len(out)):
        if out[i].startswith(seg_id) and out[i - 1].startswith(start):
            out[i - 1], out[i] = out[i], out[i - 1]
    return out


def with_faults(kind, body):
    """A set's segments with every EVERY[kind]-th inquiry's fault: its EQ dropped
    (eq) or its date written ahead of its III (eqdate)."""
    out, n, iii = [], 0, None
    for seg in body:
        if dropped(kind, seg):
            n, iii = n + 1, None
        faulty = n > 0 and n % EVERY[kind] == 0
        if faulty and kind == "eq" and dropped(kind, seg):
            continue
        if faulty and kind == "eqdate" and seg.startswith("III*"):
            iii = len(out)
        elif faulty and kind == "eqdate" and seg.startswith("DTP*") and iii is not None:
            # (the date and the III change places)
            out.append(out[iii])
            out[iii], iii = seg, None
            continue
        out.append(seg)
    return out


def unit_278(hl):
    """One review of a 278 (a level of each kind, three services) and the next HL number."""
    r, q, s, d, p = hl, hl + 1, hl + 2, hl + 3, hl + 4
    return [f"HL*{r}**20*1", "NM1*X3*2*ACME REVIEW ORGANIZATION*****46*ACMEREVIEW",
            f"HL*{q}*{r}*21*1", "NM1*1P*1*SMITH*JOHN*A***XX*1234567893", "REF*EI*123456789",
            "N3*100 MAIN STREET", "N4*SEATTLE*WA*98101", "PER*IC*JANE DOE*TE*2065551212", "PRV*RF*ZZ*207Q00000X",
            f"HL*{s}*{q}*22*1", "TRN*1*111099*9012345678", "DTP*431*D8*20070301", "HI*BK:7840:D8:20070301",
            "PWK*OB*BM***AC*DMN0012", "NM1*IL*1*DOE*JANE****MI*123456789A", "REF*SY*123456789",
            "DMG*D8*19700101*F",
            f"HL*{d}*{s}*23*1", "NM1*QC*1*DOE*JIMMY", "REF*SY*987654321", "DMG*D8*19950505*M",
            "INS*N*19***************1",
            f"HL*{p}*{d}*19*1", "MSG*PLEASE REVIEW PROMPTLY", "NM1*SJ*1*JONES*MARY****XX*1234567893",
            "REF*1G*A12345", "N3*200 OAK STREET", "N4*SEATTLE*WA*98101", "PER*IC*MARY JONES*TE*2065551313",
            "PRV*PE*ZZ*207Q00000X",
            f"HL*{p + 1}*{p}*SS*0", "TRN*1*222333*9012345678", "UM*HS*I*1*11:B*****Y", "REF*BB*AUTH12345",
            "DTP*472*RD8*20070401-20070430", "HI*BO:99213:D8:20070401", "HSD*VS*12*WK*3*34*1", "PWK*77*VO",
            "MSG*FOLLOW-UP VISITS",
            f"HL*{p + 2}*{p}*SS*0", "UM*HS*I*56*41:B**U***Y", "DTP*472*D8*20070402", "CRC*07*Y*01",
            "CR1*LB*140*I*A*DH*12",
            f"HL*{p + 3}*{p}*SS*0", "UM*HS*I*42*12:B*****Y", "DTP*472*RD8*20070401-20070430",
            "HSD*VS*2*WK***7", "CRC*75*Y*01", "CR5***A*******56**E*1****A*A",
            "CR6*4*20070301*RD8*20070401-20070430**Y*N*I"], hl + 8


def header(kind):
    if kind == "stcahead":
        return ("GS*HN*SENDER*RECEIVER*20070315*1230*1*X*004010X093A1", "277",
                ["BHT*0010*08*277X093*20070316**DG", "HL*1**20*1", "NM1*PR*2*ABC INSURANCE*****PI*12345",
                 "HL*2*1*21*1", "NM1*41*2*XYZ BILLING SERVICE*****46*X67E", "HL*3*2*19*1",
                 "NM1*1P*2*HOME HOSPITAL*****FI*12-3456789"])
    if kind in ("eq", "eqdate"):
        return ("GS*HS*SENDER*RECEIVER*20070315*1230*1*X*004010X092A1", "270",
                ["BHT*0022*13*10001234*20070315*1230", "HL*1**20*1", "NM1*PR*2*ABC INSURANCE*****PI*842610001",
                 "HL*2*1*21*1", "NM1*1P*2*BONE AND JOINT CLINIC*****SV*2000035", "HL*3*2*22*0",
                 "TRN*1*93175-012547*9877281234", "NM1*IL*1*SMITH*JOHN****MI*123456789", "DMG*D8*19630519*M",
                 "DTP*307*D8*20070301"])
    if kind == "hl278nm1":
        return ("GS*HI*SENDER*RECEIVER*20070315*1230*1*X*004010X094A1", "278",
                ["BHT*0078*13*REQ0001234*20070315*1230"])
    if kind in ("ins", "p3"):
        return ("GS*BE*SENDER*RECEIVER*20070315*1230*1*X*004010X095A1", "834",
                ["BGN*00*22456*20070315*1200*ET***2", "REF*38*GROUP456",
                 "N1*P5*ACME CORPORATION*FI*123456789", "N1*IN*HEALTH PLAN*FI*987654321"])
    if kind == "ent":
        return ("GS*RA*SENDER*RECEIVER*20070315*1230*1*X*004010X061A1", "820",
                ["BPR*C*1500*C*ACH*CCP*01*999999999*DA*123456789*1512345678**01*999988880*DA*98765*20070320",
                 "TRN*1*REMIT0001*1512345678", "REF*38*POLICY123", "DTM*582****RD8*20070301-20070331",
                 "N1*PE*PREMIUM RECEIVER*FI*123456789", "N1*PR*PREMIUM PAYER*FI*987654321"])
    if kind in ("clp", "n1"):
        return ("GS*HP*SENDER*RECEIVER*20070315*1230*1*X*004010X091A1", "835",
                ["BPR*I*100*C*CHK************20070315", "TRN*1*12345*1512345678", "DTM*405*20070310",
                 "N1*PR*PAYER ONE", "N3*123 ELM", "N4*NOWHERE*MI*49000",
                 "N1*PE*PROVIDER ONE*FI*382999999", "N3*456 OAK", "N4*NOWHERE*MI*49000", "LX*1"])
    top = [] if kind == "hl20" else ["HL*1**20*1", "NM1*85*2*CLINIC*****24*123456789", "N3*100 MAIN ST",
                                       "N4*ANYTOWN*PA*17000"]
    return ("GS*HC*SENDER*RECEIVER*20070315*1230*1*X*004010X098A1", "837",
            ["BHT*0019*00*0001*20070315*1230*CH", "REF*87*004010X098A1",
             "NM1*41*2*BILLING SERVICE*****46*12345", "PER*IC*JANE DOE*TE*5555551212",
             "NM1*40*2*RECEIVER*****46*67890"] + top)


def unit(kind, k, hl):
    if kind == "sv1ahead":
        lines = []
        for n in range(1, 51):
            lines += [f"LX*{n}", "SV1*HC:99213*2*UN*1***1", "DTP*472*D8*20070301"]
        return [f"HL*{hl}*1*22*0", "SBR*P*18*GRP01******CI", f"NM1*IL*1*DOE*JOHN****MI*ABC{k}",
                "N3*1 ELM ST", "N4*ANYTOWN*PA*17000", "DMG*D8*19700101*M", "NM1*PR*2*PAYER*****PI*99999",
                f"CLM*C{k}*100***11::1*Y*A*Y*Y*C", "HI*BK:4019"] + lines, hl + 1
    if kind == "stcahead":
        services = []
        for n in range(1, 51):
            services += [f"SVC*HC:99201*2*0****1", f"STC*A2:20*20070310", "DTP*472*RD8*20070301-20070301"]
        return [f"HL*{hl}*3*22*0", "DMG*D8*19301210*M", f"NM1*QC*1*SMITH*FRED****MI*M{k}", f"TRN*2*TRACE{k}",
                "STC*A2:20:QC*20070310**100*0", f"REF*1K*PAYER{k}", "DTP*232*RD8*20070301-20070302"] + services, hl + 1
    if kind in ("ins", "p3"):
        member = [f"INS*Y*18*021*28*A***FT", f"REF*0F*{100000000 + k}", "DTP*356*D8*20070301",
                  f"NM1*IL*1*DOE*JOHN****34*{100000000 + k}", "N3*100 MAIN STREET", "N4*PHILADELPHIA*PA*19100",
                  "DMG*D8*19700415*M", "HD*021**HLT*PLAN A0*FAM", "DTP*348*D8*20070401"]
        if kind == "p3":
            member += ["LX*1", "NM1*P3*1*WELBY*MARCUS****XX*1234567893*25", "PLA*2*1P*20070301*1200*AA"]
        return member, hl
    if kind == "hl278nm1":
        return unit_278(hl)
    if kind in ("eq", "eqdate"):
        return ["EQ*30**IND"] + (["III*ZZ*21"] if kind == "eqdate" else []) + ["DTP*472*D8*20070302"], hl
    if kind == "ent":
        return [f"ENT*{k}*2J*EI*{100000 + k}", f"NM1*EY*1*DOE*JANE****EI*{100000 + k}", f"RMR*IK*INV{k}**700",
                "DTM*582****RD8*20070301-20070331"], hl
    if kind in ("clp", "n1"):
        return [f"CLP*C{k}*1*100*100*0*MC*PCN{k}*11", f"NM1*QC*1*DOE*JOHN****MI*M{k}", "DTM*232*20070301",
                "SVC*HC:99213*100*100**1", "DTM*472*20070301"], hl
    return unit_837(kind, k, hl)


def main():
    argv = sys.argv[1:]
    unknown = 0
    if "--unknown" in argv:
        at = argv.index("--unknown")
        if at + 1 >= len(argv) or not argv[at + 1].isdigit():
            sys.exit(__doc__)
        unknown = int(argv[at + 1])
        del argv[at:at + 2]
    args = [a for a in argv if a != "--whole"]
    whole = "--whole" in argv
    if len(args) != 3 or args[0] not in KINDS:
        sys.exit(__doc__)
    kind, size, path = args[0], float(args[1]) * 1e6, args[2]
    gs, st01, head = header(kind)
    keep = (lambda s: True) if whole or kind in EVERY else (lambda s: not dropped(kind, s))
    # (the size counts the starts dropped too: both files hold the same units)
    written, sets, k = 0, 0, 0
    with open(path, "w", newline="") as f:
        def put(seg):
            nonlocal written
            f.write(seg + "~\n")
            written += len(seg) + 2
        put("ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *070315*1230*U*00401*000000905*0*T*:")
        put(gs)
        while written < size:
            sets += 1
            body = head[:]
            hl = 2 if st01 == "837" and kind != "hl20" else 4 if st01 == "277" else 1
            # one set of many units (at least one), or (for the payer) a set a unit
            held = sum(len(s) + 2 for s in body)
            while True:
                k += 1
                more, hl = unit(kind, k, hl)
                body += more
                held += sum(len(s) + 2 for s in more)
                if kind == "n1" or written + held >= size:
                    break
            if st01 == "835":
                # the payment is the sum of the claims' (100 each)
                paid = 100 * sum(1 for s in body if s.startswith("CLP*"))
                body = [f"BPR*I*{paid}*C*CHK************20070315" if s.startswith("BPR*") else s for s in body]
            if unknown:
                # segments of an ID no set places after the first segment of each loop of the kind
                # (the one after its start), in both files alike
                marked = []
                for i, seg in enumerate(body):
                    marked.append(seg)
                    if i > 0 and dropped(kind, body[i - 1]):
                        marked += [f"ZZ9*{n}" for n in range(1, unknown + 1)]
                held += sum(len(s) + 2 for s in marked) - sum(len(s) + 2 for s in body)
                body = marked
            written += held
            body = [s for s in body if keep(s)]
            if kind in EVERY and not whole:
                body = with_faults(kind, body)
            if kind in AHEAD and not whole:
                body = written_ahead(kind, body)
            put(f"ST*{st01}*{sets:09d}")
            for s in body:
                f.write(s + "~\n")
            put(f"SE*{len(body) + 2}*{sets:09d}")
        put(f"GE*{sets}*1")
        put("IEA*1*000000905")


if __name__ == "__main__":
    main()
