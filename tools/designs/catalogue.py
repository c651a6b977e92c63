"""Which recipe makes which design, and how many parts each has. Designs with a reference
colouring must have exactly the part count of that colouring."""
import recipes_a as a
import recipes_b as b

# tattoo key -> (recipe, parts)
DESIGNS = {
    "C1 T0": (a.cat, 90),
    "C1 T1": (a.fox, 48),
    "C1 T2": (a.lion, 63),
    "C1 T3": (a.elephant, 80),
    "C2 T0": (a.eagle, 106),
    "C2 T1": (a.peacock, 113),
    "C2 T2": (a.owl, 67),
    "C2 T3": (a.swallow, 33),
    "C3 T0": (lambda k, n: a.butterfly(k, n, "round", "monarch butterfly"), 50),
    "C3 T1": (lambda k, n: a.butterfly(k, n, "swallowtail", "swallowtail butterfly"), 52),
    "C3 T2": (lambda k, n: a.butterfly(k, n, "morpho", "morpho butterfly"), 64),
    "C3 T3": (lambda k, n: a.butterfly(k, n, "moth", "luna moth"), 44),
    "C4 T0": (a.dragon, 96),
    "C4 T1": (a.unicorn, 58),
    "C4 T2": (a.phoenix, 70),
    "C4 T3": (a.moon, 33),
    "C5 T0": (b.tulip, 21),
    "C5 T1": (b.sunflower, 76),
    "C5 T2": (b.lotus, 35),
    "C5 T3": (b.rose, 38),
    "C6 T0": (b.banner_heart, 28),
    "C6 T1": (b.mosaic_heart, 165),
    "C6 T2": (b.winged_heart, 154),
    "C6 T3": (b.leafy_heart, 20),
    "C7 T0": (lambda k, n: b.mandala(k, n, 0), 73),
    "C7 T1": (lambda k, n: b.mandala(k, n, 1), 109),
    "C7 T2": (lambda k, n: b.mandala(k, n, 2), 143),
    "C7 T3": (lambda k, n: b.mandala(k, n, 3), 66),
    "C8 T0": (b.fish, 37),
    "C8 T1": (b.whale, 60),
    "C8 T2": (b.octopus, 90),
    "C8 T3": (b.turtle, 66),
    "C9 T0": (b.sugar_skull, 154),
    "C9 T1": (b.crossbones, 56),
    "C9 T2": (b.horned_skull, 74),
    "C9 T3": (b.rose_skull, 88),
    "C10 T0": (b.tribal_sun, 192),
    "C10 T1": (b.tribal_swirls, 110),
    "C10 T2": (b.tribal_flames, 84),
    "C10 T3": (b.triskele, 137),
}


def build(key):
    recipe, parts = DESIGNS[key]
    return recipe(key, parts).build()
