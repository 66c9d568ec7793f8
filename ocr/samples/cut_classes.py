#!/usr/bin/python3
"""Cuts the test fixtures of kavrel-ocr's accurate level from the interface
screenshots of the benchmark set (bench/screens/shots): one small image per
kind of text that a whole-page reading loses.

  cut_classes.py OUT_DIR

Needs python3-pil.
"""
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SHOTS = os.path.join(HERE, "..", "..", "bench", "screens", "shots")

# name: (shot, crop box)
CUTS = {
    # White text on a blue bubble beside dark text on a light one.
    "polarity.png": ("chat.png", (600, 200, 2540, 470)),
    # A list dimmed behind a dialog: dark grey on mid grey.
    "dimmed.png": ("modal-dimmed.png", (0, 140, 480, 420)),
    # A row of a pod list whose empty cells hold a dash alone.
    "empty-cells.png": ("pods.png", (0, 150, 1440, 290)),
    # Amounts with a minus sign, a bar lower than a third of their figures.
    "signed-amounts.png": ("bank-mobile.png", (0, 680, 1500, 1260)),
    # Videos' lengths on badges in the corners of their thumbnails, which
    # ran into the thumbnails' rounded corners.
    "thumbnails.png": ("watch-page.png", (960, 60, 1440, 400)),
    # The filled triangles of votes beside their counts.
    "votes.png": ("qa-thread.png", (150, 150, 480, 440)),
    # A large bold "404", each letter's edge a ring around its counter's,
    # with no letter beside it but another such.
    "round-letters.png": ("error-page.png", (440, 110, 840, 322)),
    # An event's time range on its chip, figures on either side of an en
    # dash and no lowercase letter to tell the x-height but the "am".
    "figure-range.png": ("week.png", (60, 100, 300, 160)),
    # Column letters, row numbers and one-digit cells of a spreadsheet.
    "short-items.png": ("spreadsheet.png", (0, 54, 440, 190)),
    # Grey times and counts beside names and messages in a list of chats.
    "small-grey.png": ("chat.png", (0, 130, 600, 700)),
    # The numbered steps of an order's progress, discs on the rule that
    # joins them, and the steps' names below.
    "threaded-steps.png": ("order-tracking.png", (100, 190, 1500, 300)),
    # A name over its address set tight, a descender or a capital of one
    # meeting a dot or an ascender of the other: one mark for both lines.
    "stacked-names.png": ("contacts.png", (20, 60, 330, 330)),
    "name-over-address.png": ("share-dialog.png", (350, 248, 900, 300)),
    # A menu's shortcuts, the command key's sign read as figures.
    "shortcut-keys.png": ("mac-menu.png", (160, 40, 680, 640)),
    # A terminal's tree of dependencies: the branches drawn between its
    # lines are one mark through all of them, taller than any text.
    "tree-branches.png": ("cargo-tree.png", (0, 28, 560, 210)),
    # The hyphens a terminal prints under the headings of a table's columns.
    "column-hyphens.png": ("powershell.png", (0, 66, 1000, 162)),
    # The squares of a pull request's diff stat between a count and a path.
    "diff-stat.png": ("pr-files.png", (30, 230, 900, 420)),
    # A listing's dotted zeros alone between columns, read as copyright signs.
    "dotted-zeros.png": ("lsblk.png", (0, 52, 600, 141)),
    # The three dots of a menu's button, one above another.
    "menu-dots.png": ("authenticator.png", (0, 0, 1000, 90)),
    # A switch in its off state, an outlined pill around its knob, beside
    # its label.
    "switch-off.png": ("win-settings.png", (1300, 150, 1600, 260)),
    # An issue's labels after its title, the row begun by a ring taller
    # than they are.
    "labels.png": ("issues-labels.png", (40, 272, 1100, 330)),
    # Menu entries with their shortcuts at the far end of each row.
    "row-items.png": ("context-menu.png", (0, 30, 360, 260)),
    # A terminal's process list: numbers that begin each row, column
    # headers, and a selected row whose highlight runs into its text.
    "process-list.png": ("htop.png", (0, 115, 1100, 330)),
    # A short bold word beside a search field.
    "bold-word.png": ("inbox.png", (0, 0, 1600, 70)),
    # Tags right after the titles of a list of issues.
    "tags.png": ("issues.png", (0, 200, 1280, 420)),
    # A short label and figure that the engine reads differently at two
    # sizes ("Qty: 1" and "aty:1").
    "quantity.png": ("shop-cart.png", (140, 160, 700, 240)),
    # A filled tag, white on colour, in the corner of a card.
    "filled-tag.png": ("pricing.png", (560, 180, 900, 325)),
    # A balance in large heavy figures, whose 8 holds two counters one
    # above the other, each the edge of a hole of its own.
    "heavy-figures.png": ("bank-mobile.png", (0, 0, 700, 310)),
    # A product's name and its figures in a heavy face at twice the size:
    # round letters as filled as a password's dots but for their counters,
    # and figures run together around theirs.
    "heavy-name.png": ("launch-2x.png", (0, 0, 1300, 140)),
    "heavy-kpis.png": ("launch-2x.png", (0, 600, 2560, 800)),
    # White bold initials on a light green avatar, which fill more of their
    # box than the fill between them does.
    "light-avatar.png": ("chat-mobile.png", (0, 0, 500, 150)),
    # Names in a list beside the initials in their avatars, the ring of
    # some avatars run into their initials at the edges.
    "avatar-names.png": ("crm-list.png", (0, 185, 560, 360)),
    # Headings whose descenders run into the line drawn under them.
    "underlined-headings.png": ("wiki.png", (0, 320, 1000, 500)),
    # Tasks done, struck through, beside one that is not.
    "struck.png": ("todo.png", (240, 360, 1280, 515)),
    # Links of small text beside a large logo, set further apart than their
    # own height but less than the logo's.
    "links-beside-logo.png": ("news.png", (0, 0, 700, 50)),
    # Middle dots between a name, a handle and a time, which the engine
    # reads as hyphens or colons.
    "middle-dots.png": ("social-dark.png", (0, 40, 1280, 200)),
    # Bold white text over a gradient: more of the line's box is the text's
    # one level than any one level of what lies behind it.
    "text-on-gradient.png": ("hero.png", (0, 0, 700, 360)),
    # Short labels of a chart's axis, one of which the engine reads wrong
    # ("Ws") at the reading height and right at twice it.
    "axis-labels.png": ("chart-tooltip.png", (0, 630, 2400, 690)),
    # ticks beside the time of a message sent, read as the letter they look like
    "ticks.png": ("chat-mobile.png", (400, 350, 1000, 450)),
    # the bold labels of quarters over a table's columns, "Q1" read as "Qi"
    "quarters.png": ("report.png", (300, 60, 800, 230)),
    # the days of a month's week, whose "17" the engine reads as "7" at the
    # reading height
    "days.png": ("month.png", (0, 300, 1280, 440)),
    # a month's grid: the disc around today's date and an event's chip touch
    # its rules, and were read as part of the grid
    "calendar.png": ("month.png", (300, 190, 900, 420)),
    # pale grey ranks before the dark headlines of a list, which the
    # engine passed over once each line was stretched for its headline
    "ranks.png": ("news.png", (960, 80, 1366, 280)),
    # a product's rating, four stars filled and one outlined, read as letters
    "stars.png": ("product.png", (580, 110, 1100, 190)),
    # the dots of a password in its field, which the engine reads as nothing
    "password.png": ("signup-150.png", (380, 265, 900, 390)),
    # filled triangles before changes, read as a "4" and as a "V" whose box
    # took in half the triangle
    "changes.png": ("analytics.png", (30, 70, 1230, 170)),
    # accented letters the English model has none of: the sections of a
    # settings page in French
    "accents.png": ("settings-fr.png", (0, 0, 220, 300)),
    # and rows in German and Spanish, with letters it reads otherwise
    "accents-rows.png": ("settings-fr.png", (240, 385, 1200, 485)),
    # the hidden digits of a card before its last four, bullets beside words
    "card-mask.png": ("cloud-billing.png", (1480, 225, 1700, 300)),
    # the small arrows of drop-downs at the far end of their fields
    "select-arrows.png": ("print-dialog.png", (600, 250, 1050, 420)),
    # a quoted key of a code font, whose colon stands in a cell of its own,
    # and its value
    "json-keys.png": ("api-response.png", (40, 340, 700, 395)),
    # a short quoted key, whose colon a reading at twice the size passes over
    "json-short-key.png": ("api-response.png", (40, 190, 700, 240)),
    # apps beside their icons: a subtitle of small letters run into one flat
    # mark, and the start of a title set high beside a large icon
    "icon-list.png": ("app-store-dark.png", (20, 100, 660, 180)),
    # counts on round badges, one white on red
    "badges.png": ("notifications-dark.png", (0, 40, 480, 140)),
    # the time after each message in a chat, smaller than its text
    "chat-times.png": ("messages-bubbles.png", (0, 95, 500, 335)),
    # a forecast's highs side by side, each read alone as letters ("g°" for
    # "8°")
    "forecast.png": ("weather.png", (40, 205, 820, 300)),
    # a page's preview in a print dialog, its small text's edges run into
    # bands as even as rules
    "small-text.png": ("print-dialog.png", (280, 180, 540, 300)),
    # a chart's value labels, the unit of each run into the value axis
    "axis-labels-on-rule.png": ("metrics.png", (0, 60, 720, 330)),
    # the first hour of a day's timeline right under the disc of today's
    # date, the disc's rim touching the hour's top
    "hour-under-day.png": ("day-calendar.png", (0, 40, 400, 200)),
    # reactions' pills over a count of replies, the first pill's outline
    # touching the count's ascenders
    "reactions.png": ("thread-reactions.png", (40, 60, 620, 130)),
    # labels after an issue's title, shot at 80%: pills 12 to 15 px high,
    # their outlines run into the text they hold
    "small-pills.png": ("issue-list-80.png", (0, 160, 400, 245)),
}


# Cuts saved as JPEGs, of middling quality unless said otherwise, whose
# codec rings around every letter. name: (shot, crop box, quality)
JPEG_CUTS = {
    # Columns of a file list.
    "lossy.jpg": ("files.png", (200, 70, 1280, 180), 70),
    # Filter chips at the quality screenshots are often shared at: the bits
    # of their faint outlines that the codec leaves would bridge the gaps
    # between them. Cut with room above and below them: in an image only as
    # high as the chips, the 1.2 % that one row's middles may differ by is
    # less than a pixel.
    "chips.jpg": ("flights.png", (20, 40, 420, 130), 85),
    # A table whose empty cells hold an em dash: the codec's ringing doubles
    # each dash's edges, which the engine reads as an equals sign.
    "dashes.jpg": ("metrics.png", (10, 380, 800, 600), 70),
    # The keys of a list of shortcuts: the codec breaks their faint outlines
    # into pieces, which would bridge two keys of one shortcut.
    "keys.jpg": ("shortcuts.png", (520, 136, 1280, 320), 70),
    # Cards with ticket numbers and the initials of their assignees in small
    # avatars, whose blur runs each avatar's ring into its initials.
    "avatars.jpg": ("kanban.png", (0, 90, 1280, 260), 70),
    # More of them, the codec's blur running one's two initials into one
    # run of ink. Cut along the codec's blocks of the whole page.
    "small-avatars.jpg": ("kanban.png", (544, 240, 1200, 352), 70),
    # Light links on a dark bar: the codec's ringing leaves faint slivers
    # beside their strokes, which would bridge the gap between two of them.
    "links-on-dark.jpg": ("crm-list.png", (0, 0, 720, 128), 70),
    # A day's number right above the first event of a dark month's grid:
    # the codec runs the event's word into the top of its tight chip, and
    # the chip into the number above it.
    "chip-under-day.jpg": ("month-dark.png", (720, 128, 1280, 208), 70),
    # Two such chips side by side, a speck the codec left above the first.
    "chips-side-by-side.jpg": ("month-dark.png", (176, 544, 736, 608), 70),
    # Figures of a table in a code font, the codec's blur running "27" into
    # one mark inked along its top and bottom, as a small tag's outline is.
    "blurred-figures.jpg": ("notebook.png", (208, 352, 560, 432), 70),
    # Small filled rating stars, which the codec blurs: light grey fills the
    # notch between their legs.
    "blurred-stars.jpg": ("product-grid.png", (240, 300, 960, 420), 70),
    # A branch's name in a faint rounded tag between a path and a count: the
    # codec wears the tag's corners away and leaves its top and bottom apart
    # from its sides.
    "faint-tag.jpg": ("git-blame.png", (0, 0, 800, 120), 70),
    # Line numbers beside code in a dark editor: the codec blurs a word of
    # the comment taller than the rest, and the dotted zero of "10" reads
    # as a "6". Cut along the codec's blocks of the whole page.
    "line-numbers.jpg": ("editor-dark.png", (296, 224, 920, 304), 70),
    # Cells of a dark table: the codec leaves bits of the faint rules around
    # each cell above and below its text, which would bridge the gap between
    # an id and an address.
    "table-cells.jpg": ("sql-client.png", (296, 160, 1064, 480), 70),
    # A terminal's coloured column header and selected row: the codec's blur
    # runs letters into the edges of the band behind them.
    "bands.jpg": ("htop.png", (0, 112, 1104, 216), 70),
    # The steps of a form joined by short rules: a rule alone is no piece of
    # an outline, and no dash of the step's name.
    "steps.jpg": ("stepper-form.png", (96, 80, 1000, 160), 70),
    # A large bold "404", each glyph's edge as hollow as a check box's but
    # around the edge of its counter.
    "large-figures.jpg": ("error-page.png", (380, 110, 900, 380), 85),
    # A calendar's chevrons, the left one blurred into a shape the engine
    # reads as a pound sign at the reading height.
    "chevrons.jpg": ("week.png", (0, 0, 500, 50), 70),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, (shot, box) in CUTS.items():
        Image.open(os.path.join(SHOTS, shot)).crop(box).save(os.path.join(out, name))
    # Black text on a transparent background: each pixel as dark as the
    # text's ink, as a text layer exported from a page.
    grey = Image.open(os.path.join(SHOTS, "browser.png")).convert("L").crop((70, 120, 900, 420))
    black = Image.new("L", grey.size, 0)
    Image.merge("RGBA", (black, black, black, grey.point(lambda v: 255 - v))).save(os.path.join(out, "transparent.png"))
    for name, (shot, box, quality) in JPEG_CUTS.items():
        Image.open(os.path.join(SHOTS, shot)).convert("RGB").crop(box).save(os.path.join(out, name), quality=quality)
    # A photo of a screen taken upright, stored on its side with an EXIF
    # orientation that turns it back.
    upright = Image.open(os.path.join(SHOTS, "system-settings.png")).convert("RGB").crop((500, 100, 1400, 500))
    exif = Image.Exif()
    exif[0x0112] = 6
    upright.transpose(Image.Transpose.ROTATE_90).save(os.path.join(out, "sideways.jpg"), quality=90, exif=exif)


if __name__ == "__main__":
    main()
