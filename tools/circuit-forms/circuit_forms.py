#!/usr/bin/env python3
"""Closed forms of the knob-driven passive and op-amp networks.

Each network is solved once by symbolic nodal analysis: its transfer function
H(s) = V(out) / V(in) as two polynomials in s whose coefficients are
polynomials in the pot-leg resistances. The results are written as C++ that is
committed; calc() of a stage evaluates them, and no matrix is solved at run
time.

    circuit_forms.py write <repository root>   regenerate the committed files
    circuit_forms.py check <repository root>   exit 1 unless they are current

Both numerator and denominator are multiplied by the product of every
resistance, so a leg of 0 Ohm (a pot at its end) is a short, never a division
by zero: with conductances g, the nodal determinant is linear in each g (every
element enters once), so each term g_a g_b ... times the product becomes the
product of the resistances the term lacks.
"""

import sys
from fractions import Fraction
from pathlib import Path

import sympy
from sympy.polys.matrices import DomainMatrix

S = sympy.Symbol("s")
IN, GROUND = "In", "G"


def ohms(x):
    return sympy.Rational(Fraction(str(x)))


def farads(x):
    return sympy.Rational(Fraction(str(x)))


class Network:
    """A network of resistors (a leg expression in Ohm), capacitors and ideal
    op-amps, driven by an ideal source at In; G is ground."""

    def __init__(self, name, function, legs, order, output, comment, scale=1):
        self.name = name
        # A factor on both polynomials: the scale a design states its
        # coefficients in (an inverting stage's -1).
        self.scale = sympy.Integer(scale)
        self.function = function
        self.legs = legs  # (C++ field, meaning)
        self.symbols = [sympy.Symbol(field) for field, _ in legs]
        self.order = order
        self.output = output
        self.comment = comment
        self.resistors = []
        self.capacitors = []
        self.opamps = []

    def leg(self, field):
        return self.symbols[[f for f, _ in self.legs].index(field)]

    def resistor(self, a, b, resistance):
        self.resistors.append((a, b, sympy.sympify(resistance)))

    def capacitor(self, a, b, capacitance):
        self.capacitors.append((a, b, capacitance))

    def opamp(self, plus, minus, out):
        self.opamps.append((plus, minus, out))

    def nodes(self):
        seen = []
        for a, b, _ in self.resistors + self.capacitors:
            for n in (a, b):
                if n not in (IN, GROUND) and n not in seen:
                    seen.append(n)
        for trio in self.opamps:
            for n in trio:
                if n not in (IN, GROUND) and n not in seen:
                    seen.append(n)
        return seen

    def solve(self):
        """(den, num): lists of order + 1 coefficients in ascending powers of
        s, each a polynomial in the leg symbols."""
        nodes = self.nodes()
        index = {n: i for i, n in enumerate(nodes)}
        size = len(nodes) + len(self.opamps)
        g = [sympy.Symbol("g%d" % i) for i in range(len(self.resistors))]
        y = sympy.zeros(size, size)
        rhs = sympy.zeros(size, 1)

        def admittance(a, b, value):
            for p, q in ((a, b), (b, a)):
                if p in index:
                    y[index[p], index[p]] += value
                    if q in index:
                        y[index[p], index[q]] -= value
                    elif q == IN:
                        rhs[index[p]] += value

        for k, (a, b, _) in enumerate(self.resistors):
            admittance(a, b, g[k])
        for a, b, c in self.capacitors:
            admittance(a, b, S * c)
        for k, (plus, minus, out) in enumerate(self.opamps):
            row = len(nodes) + k
            y[index[out], row] -= 1  # the output current flows into out
            for node, sign in ((plus, 1), (minus, -1)):
                if node in index:
                    y[row, index[node]] += sign
                elif node == IN:
                    rhs[row] -= sign

        column = index[self.output]
        replaced = y.copy()
        replaced[:, column] = rhs
        products = [r for _, _, r in self.resistors]
        # Determinants and products in polynomial rings, never as expanded
        # expressions: the same exact coefficients, several times faster.
        ring = sympy.QQ[tuple(g) + (S,)]
        return tuple(self.expand(DomainMatrix.from_Matrix(m).convert_to(ring).det(), ring, products)
                     for m in (y, replaced))

    def expand(self, determinant, ring, products):
        legs, *gens = sympy.ring(tuple(self.symbols) + (S,), sympy.QQ)
        factors = [legs.from_expr(sympy.sympify(r)) for r in products]
        total = legs.zero
        for exponents, coefficient in determinant.terms():
            *conductances, power = exponents
            assert all(e <= 1 for e in conductances), "an element entered twice"
            term = legs(ring.domain.to_sympy(coefficient)) * gens[-1]**power
            for e, r in zip(conductances, factors):
                if e == 0:
                    term *= r
            total += term
        by_power = [dict() for _ in range(self.order + 1)]
        for exponents, c in total.terms():
            assert exponents[-1] <= self.order, "order too low for " + self.name
            by_power[exponents[-1]][exponents[:-1] + (0,)] = c
        return [sympy.expand(legs.from_dict(p).as_expr() * self.scale) if p else sympy.Integer(0) for p in by_power]


def number(value):
    text = repr(float(value))
    return text if ("e" in text or "." in text) else text + ".0"


def polynomial(expression, symbols):
    """C++ of a polynomial in the leg symbols: a sum of products, terms in a
    fixed order."""
    if expression == 0:
        return "0.0"
    poly = sympy.Poly(expression, *symbols)
    terms = []
    for exponents, coefficient in poly.terms():
        factors = []
        for e, sym in zip(exponents, symbols):
            factors += [str(sym)] * e
        if coefficient != 1 or not factors:
            factors.insert(0, number(coefficient))
        terms.append(" * ".join(factors))
    lines = [terms[0]]
    for t in terms[1:]:
        lines.append("+ " + t)
    return "\n        ".join(lines)


HEADER = "// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target\n" \
         "// regenerate_circuit_forms, never edit.\n"


def header_text(networks):
    out = [HEADER, "#pragma once\n\n", "// H(s) of each network: den and num, order + 1 coefficients each in\n",
           "// ascending powers of s, as polynomials in the pot-leg resistances (Ohm,\n",
           "// 0 for a leg at its end). A factor common to both is left in.\n",
           "namespace CircuitForms\n{\n"]
    for n in networks:
        out.append("// " + n.comment + "\n")
        out.append("struct %sLegs\n{\n" % n.name)
        for field, meaning in n.legs:
            out.append("    double %s; // %s\n" % (field, meaning))
        out.append("};\n")
        out.append("inline constexpr int %sOrder = %d;\n" % (n.function, n.order))
        out.append("void %s (const %sLegs& legs, double* den, double* num);\n\n" % (n.function, n.name))
    out.append("} // namespace CircuitForms\n")
    return "".join(out)


def source_text(networks, header_include):
    out = [HEADER, '#include "%s"\n\n' % header_include, "namespace CircuitForms\n{\n"]
    for i, n in enumerate(networks):
        den, num = n.solve()
        if i:
            out.append("\n")
        out.append("void %s (const %sLegs& legs, double* den, double* num)\n{\n" % (n.function, n.name))
        for field, _ in n.legs:
            out.append("    const double %s = legs.%s;\n" % (field, field))
        for array, coefficients in (("den", den), ("num", num)):
            for k, c in enumerate(coefficients):
                out.append("    %s[%d] = %s;\n" % (array, k, polynomial(c, n.symbols)))
        out.append("}\n")
    out.append("} // namespace CircuitForms\n")
    return "".join(out)


# ---- the networks -----------------------------------------------------------

def saffrane_c_ts_presence_master():
    n = Network("SaffraneCTSPresenceMaster", "cTSPresenceMaster",
                [("low", "bass pot, X-Y with the fixed 1 kOhm"),
                 ("mid", "mid pot, Y-G"),
                 ("highLower", "treble pot, wiper W to X"),
                 ("highUpper", "treble pot, T to wiper W"),
                 ("presence", "presence pot, W-Q"),
                 ("masterLower", "master pot, O-G"),
                 ("masterUpper", "master upper leg with its fixed 100 kOhm, W-O")],
                4, "O",
                "Tone stack whose treble wiper W feeds a master pot (output O) with a\n"
                "// presence branch, a pot and 470 pF, across the master's upper leg.")
    n.capacitor(IN, "T", farads("150e-12"))
    n.resistor(IN, "B", ohms(100000))
    n.capacitor("B", "X", farads("82e-9"))
    n.capacitor("B", "Y", farads("47e-9"))
    n.resistor("T", "W", n.leg("highUpper"))
    n.resistor("W", "X", n.leg("highLower"))
    n.resistor("X", "Y", n.leg("low") + ohms(1000))
    n.resistor("Y", GROUND, n.leg("mid"))
    n.resistor("W", "O", n.leg("masterUpper"))
    n.resistor("O", GROUND, n.leg("masterLower"))
    n.resistor("W", "Q", n.leg("presence"))
    n.capacitor("Q", "O", farads("470e-12"))
    return n


def saffrane_a_clean_gain_ts():
    n = Network("SaffraneACleanGainTS", "aCleanGainTS",
                [("low", "bass pot, B-D"),
                 ("mid", "mid pot, D-g"),
                 ("highLower", "treble pot, wiper W to B"),
                 ("highUpper", "treble pot, A to wiper W"),
                 ("gainLower", "volume pot, out-g"),
                 ("gainUpper", "volume pot, W-out")],
                6, "out",
                "Volume pot on the treble wiper W of a three-knob tone stack, a bright\n"
                "// capacitor across its upper leg, 250 pF at the output.")
    n.capacitor(IN, "A", farads("250e-12"))
    n.capacitor(IN, "A1", farads("1e-9"))
    n.resistor("A1", "A", ohms(10000000))
    n.resistor("A", "W", n.leg("highUpper"))
    n.resistor("W", "B", n.leg("highLower"))
    n.resistor(IN, "N", ohms(150000))
    n.capacitor("N", "B", farads("100e-9"))
    n.capacitor("N", "D", farads("47e-9"))
    n.resistor("B", "D", n.leg("low"))
    n.resistor("D", GROUND, n.leg("mid"))
    n.resistor("W", "out", n.leg("gainUpper"))
    n.resistor("out", GROUND, n.leg("gainLower"))
    n.capacitor("W", "out", farads("120e-12"))
    n.capacitor("out", GROUND, farads("250e-12"))
    return n


def saffrane_a_lead_ts():
    n = Network("SaffraneALeadTS", "aLeadTS",
                [("highUpper", "treble pot, A to wiper out"),
                 ("highLower", "treble pot, wiper out to B"),
                 ("bassMid", "bass pot and mid pot upper leg, B-M"),
                 ("mid", "mid pot lower leg, M-g")],
                3, "out",
                "Three-knob passive tone stack, 6.8 kOhm in series with its mid capacitor.")
    n.capacitor(IN, "A", farads("500e-12"))
    n.resistor("A", "out", n.leg("highUpper"))
    n.resistor("out", "B", n.leg("highLower"))
    n.resistor(IN, "N", ohms(47000))
    n.capacitor("N", "B", farads("20e-9"))
    n.capacitor("N", "X", farads("20e-9"))
    n.resistor("X", "M", ohms(6800))
    n.resistor("B", "M", n.leg("bassMid"))
    n.resistor("M", GROUND, n.leg("mid"))
    return n


def saffrane_b_ts():
    n = Network("SaffraneBTS", "bTS",
                [("ra", "low pot section and upper mid section, Q-R"),
                 ("rb", "lower mid section, R-S"),
                 ("rc", "low pot section, P-Q"),
                 ("rd", "high pot section, Q to the virtual ground X"),
                 ("re", "high pot section in the treble path")],
                6, "Out",
                "Inverting tone stage around an ideal amplifier (X held at 0 V), in the\n"
                "// scale where D0 = 18000 + rc + rd and N0 = -1e6.",
                scale=-1)
    n.resistor(IN, "P", ohms(18000))
    n.resistor("P", "Q", n.leg("rc"))
    n.capacitor("P", "Q", farads("10e-9"))
    n.resistor("Q", "X", n.leg("rd"))
    n.resistor("Q", "R", n.leg("ra"))
    n.capacitor("Q", "R", farads("47e-9"))
    n.resistor("R", "S", n.leg("rb"))
    n.capacitor("R", "S", farads("4.7e-9"))
    n.capacitor("S", "Out", farads("220e-9"))
    n.resistor("Out", "X", ohms(1000000))
    n.capacitor("Out", "X", farads("100e-12"))
    n.resistor(IN, "T1", ohms(3300) + n.leg("re"))
    n.capacitor("T1", "X", farads("4.7e-9"))
    n.opamp(GROUND, "X", "Out")
    return n


def nnt_ts(name, function, slope, junction, comment, treble="570e-12", wiper_shunt=None):
    """The NNT tone stacks with their masters: the slope resistor, the
    resistor from the bass pot's end to ground (None: none), the treble
    capacitor and a resistor from the treble wiper to ground (None: none)."""
    n = Network(name, function,
                [("low", "bass pot as a variable resistor, B-J"),
                 ("midLower", "mid pot, wiper M to ground"),
                 ("midUpper", "mid pot, J to wiper M"),
                 ("highLower", "treble pot, wiper W to its bottom B"),
                 ("highUpper", "treble pot, top T to wiper W"),
                 ("masterLower", "master pot, O-G (the upper leg is 1 MOhm less this)")],
                3, "O", comment)
    n.capacitor(IN, "T", farads(treble))
    n.resistor("T", "W", n.leg("highUpper"))
    n.resistor("W", "B", n.leg("highLower"))
    n.resistor("B", "J", n.leg("low"))
    n.resistor("J", "M", n.leg("midUpper"))
    n.resistor("M", GROUND, n.leg("midLower"))
    if junction is not None:
        n.resistor("J", GROUND, ohms(junction))
    n.resistor(IN, "S", ohms(slope))
    n.capacitor("S", "B", farads("22e-9"))
    n.capacitor("S", "M", farads("22e-9"))
    n.resistor("W", "O", ohms(1000000) - n.leg("masterLower"))
    n.resistor("O", GROUND, n.leg("masterLower"))
    n.resistor("O", GROUND, ohms(2200000))
    if wiper_shunt is not None:
        n.resistor("W", GROUND, ohms(wiper_shunt))
    return n


def nnt_ts_master():
    return nnt_ts("NNTTSMaster", "nntTSMaster", 47000, 47000,
                  "Tone stack with both slope capacitors from one 47 kOhm slope node, a\n"
                  "// 47 kOhm mid junction to ground and a 1 MOhm master on the treble wiper\n"
                  "// loaded by 2.2 MOhm.")


def nnt_b_ts_master():
    return nnt_ts("NNTBTSMaster", "nntBTSMaster", 33000, None,
                  "Tone stack with both slope capacitors from one 33 kOhm slope node, the\n"
                  "// mid pot's top on the bass pot and a 1 MOhm master on the treble wiper\n"
                  "// loaded by 2.2 MOhm.")


def nnt_b3_ts_master():
    return nnt_ts("NNTB3TSMaster", "nntB3TSMaster", 47000, 47000,
                  "Tone stack as nntTSMaster's with a 470 pF treble capacitor and 1 MOhm from\n"
                  "// the treble wiper to ground.",
                  treble="470e-12", wiper_shunt=1000000)


def gravorn_c_ts(name, function, treble, presence):
    legs = [("low", "bass pot, B-D, with its 1 Ohm"),
            ("mid", "mid pot, D-G"),
            ("highLower", "treble pot, wiper W to B"),
            ("highUpper", "treble pot, T to wiper W"),
            ("masterLower", "master pot, O-G, with its 1 Ohm"),
            ("masterUpper", "master pot, W-O, with its 1 Ohm")]
    if presence:
        legs.append(("presence", "presence pot, in series with the shunt's 22 kOhm"))
    n = Network(name, function, legs, 5, "O",
                "Three-knob tone stack (47 kOhm slope, 20 nF to bass and mid) whose treble\n"
                "// wiper W feeds the master pot (output O, 10 pF to ground) and a shunt of\n"
                "// 3 nF and 22 kOhm" + (" with the presence pot" if presence else "") + " to ground.")
    n.capacitor(IN, "T", farads(treble))
    n.resistor("T", "W", n.leg("highUpper"))
    n.resistor("W", "B", n.leg("highLower"))
    n.resistor("B", "D", n.leg("low"))
    n.resistor("D", GROUND, n.leg("mid"))
    n.resistor(IN, "S", ohms(47000))
    n.capacitor("S", "B", farads("20e-9"))
    n.capacitor("S", "D", farads("20e-9"))
    n.capacitor("W", "H", farads("3e-9"))
    n.resistor("H", GROUND, ohms(22000) + n.leg("presence") if presence else ohms(22000))
    n.resistor("W", "O", n.leg("masterUpper"))
    n.resistor("O", GROUND, n.leg("masterLower"))
    n.capacitor("O", GROUND, farads("10e-12"))
    return n


def gravorn_c_raw_vin_ts():
    return gravorn_c_ts("GravornCRawVinTS", "gravornCRawVinTS", "500e-12", False)


def gravorn_c_mod_ts():
    return gravorn_c_ts("GravornCModTS", "gravornCModTS", "680e-12", True)


def magnarch_ts(name, function, c1):
    n = Network(name, function,
                [("lowUpper", "low pot, J3 to wiper LW"),
                 ("lowLower", "low pot, wiper LW to ground"),
                 ("midUpper", "mid pot upper leg with its fixed 100 Ohm, MT-MW"),
                 ("midLower", "mid pot, wiper MW to ground"),
                 ("highLower", "high pot, J3 to wiper OUT"),
                 ("highUpper", "high pot, wiper OUT to its free end TT")],
                5, "OUT",
                "Passive three-knob network behind 1 k, 1.5 k and 680 Ohm in series, read\n"
                "// at the high pot's wiper OUT; the two members differ in C1 alone.")
    n.resistor(IN, "J1", ohms(1000))
    n.resistor("J1", "J2", ohms(1500))
    n.resistor("J2", "J3", ohms(680))
    n.resistor("J3", "LW", n.leg("lowUpper"))
    n.resistor("LW", GROUND, n.leg("lowLower"))
    n.resistor("LW", GROUND, ohms(680))
    n.capacitor("J3", GROUND, farads("68e-9"))
    n.capacitor("J2", "LW", farads("100e-9"))
    n.resistor("J3", "OUT", n.leg("highLower"))
    n.resistor("OUT", "TT", n.leg("highUpper"))
    n.capacitor("TT", "J1", farads(c1))
    n.capacitor("TT", "MT", farads("10e-9"))
    n.resistor("MT", "MW", n.leg("midUpper"))
    n.resistor("MW", GROUND, n.leg("midLower"))
    n.capacitor("MW", "J2", farads("220e-9"))
    return n


def magnarch_drive_tone_stack():
    return magnarch_ts("MagnarchDriveToneStack", "magnarchDriveToneStack", "3.9e-9")


def magnarch_governor_tone_stack():
    return magnarch_ts("MagnarchGovernorToneStack", "magnarchGovernorToneStack", "4.7e-9")


# Output files (relative to the repository root) and their networks.
FORMS = [
    ("src/modules/amps/saffrane/SaffraneCircuitForms", "modules/amps/saffrane/SaffraneCircuitForms.h",
     [saffrane_c_ts_presence_master, saffrane_a_clean_gain_ts, saffrane_a_lead_ts, saffrane_b_ts]),
    ("src/modules/amps/nnt/NNTCircuitForms", "modules/amps/nnt/NNTCircuitForms.h", [nnt_ts_master, nnt_b_ts_master, nnt_b3_ts_master]),
    ("src/modules/amps/gravorn/GravornCircuitForms", "modules/amps/gravorn/GravornCircuitForms.h",
     [gravorn_c_raw_vin_ts, gravorn_c_mod_ts]),
    ("src/modules/pedals/distortion/magnarch/MagnarchCircuitForms",
     "modules/pedals/distortion/magnarch/MagnarchCircuitForms.h", [magnarch_drive_tone_stack, magnarch_governor_tone_stack]),
]


def generated():
    files = {}
    for stem, include, makers in FORMS:
        networks = [make() for make in makers]
        files[stem + ".h"] = header_text(networks)
        files[stem + ".cpp"] = source_text(networks, include)
    return files


def main(argv):
    if len(argv) != 3 or argv[1] not in ("write", "check"):
        print(__doc__)
        return 2
    root = Path(argv[2])
    stale = []
    for name, text in generated().items():
        path = root / name
        if argv[1] == "write":
            path.write_text(text)
        elif not path.exists() or path.read_text() != text:
            stale.append(name)
    for name in stale:
        print("not what the generator writes: " + name)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
