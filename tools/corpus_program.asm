; A small ZX Spectrum program whose bytes make the OCR corpus listings:
; clears the screen, prints a title, then moves a block with the keys Q A O P.
        org 24576
ROM_CLS   equ 3435
ROM_CHAN  equ 5633
ATTRS     equ 22528

start:  call ROM_CLS
        ld a, 2
        call ROM_CHAN
        ld hl, title
print:  ld a, (hl)
        or a
        jr z, ready
        rst 16
        inc hl
        jr print
ready:  ld hl, ATTRS + 12 * 32 + 16
        ld (pos), hl
loop:   halt
        ld hl, (pos)
        ld (hl), 56
        call keys
        ld (pos), hl
        ld (hl), 16
        ld bc, 32766
        in a, (c)
        rra
        jr c, loop
        ret

keys:   ld bc, 64510
        in a, (c)
        rra
        jr c, key_a
        ld de, -32
        call step
key_a:  ld bc, 65022
        in a, (c)
        rra
        jr c, key_o
        ld de, 32
        call step
key_o:  ld bc, 57342
        in a, (c)
        bit 1, a
        jr nz, key_p
        ld de, -1
        call step
key_p:  in a, (c)
        rra
        ret c
        ld de, 1
step:   push hl
        add hl, de
        ld a, h
        cp 88
        jr c, edge
        cp 91
        jr nc, edge
        pop de
        ret
edge:   pop hl
        ret

sum:    ld hl, 16384
        ld bc, 6912
        ld de, 0
sum_lp: ld a, (hl)
        add a, e
        ld e, a
        jr nc, sum_nc
        inc d
sum_nc: inc hl
        dec bc
        ld a, b
        or c
        jr nz, sum_lp
        ld (total), de
        ret

fill:   ld hl, 16384
        ld de, 16385
        ld bc, 6143
        ld (hl), 0
        ldir
        ld hl, ATTRS
        ld de, ATTRS + 1
        ld bc, 767
        ld (hl), 7
        ldir
        ret

pos:    defw 0
total:  defw 0
title:  defb 22, 0, 8, 16, 6, "MOLTARA BLOCK", 22, 21, 0, 16, 7
        defb "Q up, A down, O left, P right", 22, 20, 0
        defb "SPACE ends", 0
table:  defb 0, 1, 3, 7, 15, 31, 63, 127, 255, 254, 252, 248, 240, 224, 192, 128
        defb 24, 60, 126, 219, 255, 36, 90, 165, 60, 66, 129, 129, 66, 60, 24, 0
