"""The palette: ten families of ten shades, darkest first. The codes are the ones the reference
colourings pair with each colour name; the shades no colouring names (Black 0, 2-8 and
Chartreuse 0-2, 8-9) are filled in so each row still runs from dark to light."""

FAMILIES = ["Black", "Red", "Purple", "Blue", "Cyan", "Green", "Chartreuse", "Yellow", "Orange", "Pink"]

SHADES = {
    "Black": ["2B2B30", "85858E", "939399", "A0A0A6", "ADADB3", "BBBBC0", "C8C8CC", "D5D5D9", "E6E6E9",
              "FCFAFC"],
    "Red": ["510303", "6D0303", "990404", "CE0505", "FF0000", "FC2D2D", "F25151", "F7655E", "FF7F7F", "FFB2B2"],
    "Purple": ["38007A", "4F00A3", "5E02BF", "7600F2", "8314F7", "951AFF", "A133FF", "AC4DFF", "C47FFF",
               "D79FFF"],
    "Blue": ["001975", "0523A3", "042CBA", "0533D8", "002BFF", "0055FF", "2266FF", "2B6CFC", "4984FC",
             "619EFF"],
    "Cyan": ["00476B", "005D82", "006EA5", "00A1E8", "00A4FF", "0DBBFF", "10D2FF", "1DDFFF", "66FBFF",
             "99FFFF"],
    "Green": ["00560A", "006B08", "02841A", "009919", "00B31E", "00BC28", "00CC30", "00E627", "00FF67",
              "66FF9D"],
    "Chartreuse": ["2F4D00", "406600", "518000", "619900", "72B300", "82CC00", "93E600", "A3FF00", "BDFF4D",
                   "D6FF99"],
    "Yellow": ["935B00", "D38D00", "DB9C00", "FFCE00", "FFE000", "FFE600", "FFEF24", "FFED69", "FFF48D",
               "FFFAA4"],
    "Orange": ["602000", "892E00", "B23F00", "E55100", "FF5B00", "FF6B1A", "FF9C66", "FFA15A", "FFB380",
               "FFD19F"],
    "Pink": ["72073D", "890343", "B2004E", "E50064", "FF0B80", "FF408E", "FF50A0", "FF66B6", "FF9CCB", "FFB6D9"],
}

# The family buttons: one clear colour per family, all different.
BUTTONS = {
    "Black": "2B2B30", "Red": "E01010", "Purple": "8314F7", "Blue": "0533D8", "Cyan": "00A4FF",
    "Green": "00B31E", "Chartreuse": "82CC00", "Yellow": "FFD600", "Orange": "FF6B1A", "Pink": "FF408E",
}

# Reference colourings also name an eleventh family that no palette button produces.
MAGENTA = ["630063", "7F0073", "B300A2", "CC00B9", "E500CF", "FF00E7", "FF4CEE", "FF66F0", "FF99F5", "FFB2F7"]

HEX = {f"{fam}-{i}": code for fam, row in SHADES.items() for i, code in enumerate(row)}
HEX.update({f"Magenta-{i}": code for i, code in enumerate(MAGENTA)})


def palette_json():
    rows = [{"MajorShade": fam, "MajorShadeColor": BUTTONS[fam], "MinorShades": SHADES[fam]} for fam in FAMILIES]
    return {"families": rows}
