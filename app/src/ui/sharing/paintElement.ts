// Paints a drawn subtree of the page onto a 2D canvas from its laid-out boxes: the browser has
// already placed every box, line and glyph run, so the painter only reads the geometry and the
// computed styles and draws them in document order. It knows what the report card is made of:
// filled and bordered boxes with rounded corners, images, icons of filled paths and text in the
// page's font, in either direction. The canvas uses the page's own registered font, so nothing
// is fetched or embedded.

type Point = { x: number; y: number };
type Radii = [Point, Point, Point, Point];

const SVG = 'http://www.w3.org/2000/svg';

/** An image's size on the canvas, in the canvas's pixels. */
export interface DrawnSize {
  width: number;
  height: number;
}

/**
 * The page's images decoded for the canvas at the size they are drawn: at once where already
 * decoded, else a promise.
 */
export interface ImageBitmaps {
  ready(img: HTMLImageElement, size: DrawnSize): CanvasImageSource | undefined;
  decode(img: HTMLImageElement, size: DrawnSize): Promise<CanvasImageSource>;
}

/** The box's size on the canvas that the context draws on, at least a pixel each way. */
function drawnSize(ctx: CanvasRenderingContext2D, box: DOMRect): DrawnSize {
  const { a, b, c, d } = ctx.getTransform();
  return {
    width: Math.max(1, Math.round(box.width * Math.hypot(a, b))),
    height: Math.max(1, Math.round(box.height * Math.hypot(c, d))),
  };
}

/** An image left out of a first painting, drawn over it once decoded. */
interface LeftOut {
  img: HTMLImageElement;
  box: DOMRect;
  alpha: number;
  transform: DOMMatrix;
  /** Something was painted over the image's box after its place in the order. */
  covered: boolean;
}

/** One painting of a subtree: its images, and those it left out for their decoding. */
interface Painting {
  ctx: CanvasRenderingContext2D;
  bitmaps: ImageBitmaps;
  leftOut: LeftOut[];
}

/**
 * Paints the element's subtree; the context is already scaled and moved to page coordinates.
 * An image not yet decoded is decoded while the rest is painted, then drawn in its place. Where
 * something was painted over such an image, resolves false once every image is decoded: the
 * subtree is then to be painted again, in order, on a cleared canvas.
 */
export async function paintElement(
  ctx: CanvasRenderingContext2D,
  root: Element,
  bitmaps: ImageBitmaps,
): Promise<boolean> {
  const decoding = [...root.querySelectorAll('img')].map((img) =>
    bitmaps.decode(img, drawnSize(ctx, img.getBoundingClientRect())),
  );
  const painting: Painting = { ctx, bitmaps, leftOut: [] };
  paintNode(painting, root);
  if (painting.leftOut.length === 0) return true;
  await Promise.all(decoding);
  if (painting.leftOut.some((image) => image.covered)) return false;
  for (const { img, box, alpha, transform } of painting.leftOut) {
    ctx.save();
    ctx.setTransform(transform);
    ctx.globalAlpha = alpha;
    const source = bitmaps.ready(img, drawnSize(ctx, box)) ?? img;
    ctx.drawImage(source, box.left, box.top, box.width, box.height);
    ctx.restore();
  }
  return true;
}

const overlaps = (a: DOMRect, b: DOMRect) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

function paintNode(painting: Painting, node: Node): void {
  const { ctx } = painting;
  if (node.nodeType === Node.TEXT_NODE) {
    paintText(ctx, node as Text);
    return;
  }
  if (!(node instanceof Element)) return;
  const style = getComputedStyle(node);
  if (style.display === 'none') return;
  const opacity = Number(style.opacity);
  if (opacity === 0) return;
  ctx.save();
  ctx.globalAlpha *= opacity;
  if (style.visibility !== 'hidden') {
    const box = node.getBoundingClientRect();
    if (box.width > 0 && box.height > 0) {
      for (const image of painting.leftOut) image.covered ||= overlaps(image.box, box);
      paintBox(ctx, box, style);
      if (node instanceof HTMLImageElement) {
        const source = painting.bitmaps.ready(node, drawnSize(ctx, box));
        if (source) ctx.drawImage(source, box.left, box.top, box.width, box.height);
        else {
          const { globalAlpha: alpha } = ctx;
          painting.leftOut.push({
            img: node,
            box,
            alpha,
            transform: ctx.getTransform(),
            covered: false,
          });
        }
      } else if (node.namespaceURI === SVG && node.localName === 'svg') {
        paintIcon(ctx, node as SVGSVGElement, box, style);
      }
    }
  }
  if (node.namespaceURI !== SVG) {
    for (const child of node.childNodes) paintNode(painting, child);
  }
  ctx.restore();
}

const px = (value: string) => Number.parseFloat(value) || 0;

function isVisibleColour(colour: string): boolean {
  return colour !== 'transparent' && !/^rgba\(.*,\s*0\)$/.test(colour);
}

/** The corner radii of the box, shrunk as the browser does when they do not fit. */
function radiiOf(box: DOMRect, style: CSSStyleDeclaration): Radii {
  const corner = (value: string): Point => {
    const [x, y = x] = value.split(' ').map(px);
    return { x: x!, y };
  };
  const radii: Radii = [
    corner(style.borderTopLeftRadius),
    corner(style.borderTopRightRadius),
    corner(style.borderBottomRightRadius),
    corner(style.borderBottomLeftRadius),
  ];
  const [tl, tr, br, bl] = radii;
  const scale = Math.min(
    1,
    box.width / (tl.x + tr.x || 1),
    box.width / (bl.x + br.x || 1),
    box.height / (tl.y + bl.y || 1),
    box.height / (tr.y + br.y || 1),
  );
  return radii.map((r) => ({ x: r.x * scale, y: r.y * scale })) as Radii;
}

/** A rounded rectangle as a path of its own, clockwise. */
function roundedRect(path: Path2D, x: number, y: number, w: number, h: number, radii: Radii) {
  const [tl, tr, br, bl] = radii;
  path.moveTo(x + tl.x, y);
  path.lineTo(x + w - tr.x, y);
  path.ellipse(x + w - tr.x, y + tr.y, tr.x, tr.y, 0, -Math.PI / 2, 0);
  path.lineTo(x + w, y + h - br.y);
  path.ellipse(x + w - br.x, y + h - br.y, br.x, br.y, 0, 0, Math.PI / 2);
  path.lineTo(x + bl.x, y + h);
  path.ellipse(x + bl.x, y + h - bl.y, bl.x, bl.y, 0, Math.PI / 2, Math.PI);
  path.lineTo(x, y + tl.y);
  path.ellipse(x + tl.x, y + tl.y, tl.x, tl.y, 0, Math.PI, (3 * Math.PI) / 2);
  path.closePath();
}

/** Where the canvas's pixels fall, so that edges land on them as the browser's do. */
interface PixelGrid {
  x(v: number): number;
  y(v: number): number;
  /** A border's width: whole pixels, at least one. */
  width(v: number): number;
}

function gridOf(ctx: CanvasRenderingContext2D): PixelGrid {
  const { a, d, e, f } = ctx.getTransform();
  return {
    x: (v) => (Math.round(v * a + e) - e) / a,
    y: (v) => (Math.round(v * d + f) - f) / d,
    width: (v) => (v <= 0 ? 0 : Math.max(1, Math.floor(v * a)) / a),
  };
}

/** The box with its edges on the canvas's pixels. */
function snapped(grid: PixelGrid, box: DOMRect): DOMRect {
  const left = grid.x(box.left);
  const top = grid.y(box.top);
  return new DOMRect(left, top, grid.x(box.right) - left, grid.y(box.bottom) - top);
}

/** The background over the whole border box, then the solid borders over it. */
function paintBox(ctx: CanvasRenderingContext2D, laidOut: DOMRect, style: CSSStyleDeclaration) {
  const grid = gridOf(ctx);
  const box = snapped(grid, laidOut);
  const radii = radiiOf(box, style);
  const sides = (['Top', 'Right', 'Bottom', 'Left'] as const).map((side) => ({
    width: style[`border${side}Style`] === 'none' ? 0 : grid.width(px(style[`border${side}Width`])),
    colour: style[`border${side}Color`],
  }));
  const background = style.backgroundColor;
  if (isVisibleColour(background)) {
    const path = new Path2D();
    roundedRect(path, box.left, box.top, box.width, box.height, radii);
    ctx.fillStyle = background;
    ctx.fill(path);
  }
  const drawn = sides.filter((side) => side.width > 0 && isVisibleColour(side.colour));
  if (drawn.length === 0) return;
  const [top, right, bottom, left] = sides;
  if (drawn.length === 4 && drawn.every((side) => side.colour === top!.colour)) {
    // One colour all round: the ring between the outer and the inner rounded edge.
    const ring = new Path2D();
    roundedRect(ring, box.left, box.top, box.width, box.height, radii);
    const [tl, tr, br, bl] = radii;
    const inner: Radii = [
      { x: Math.max(0, tl.x - left!.width), y: Math.max(0, tl.y - top!.width) },
      { x: Math.max(0, tr.x - right!.width), y: Math.max(0, tr.y - top!.width) },
      { x: Math.max(0, br.x - right!.width), y: Math.max(0, br.y - bottom!.width) },
      { x: Math.max(0, bl.x - left!.width), y: Math.max(0, bl.y - bottom!.width) },
    ];
    roundedRect(
      ring,
      box.left + left!.width,
      box.top + top!.width,
      box.width - left!.width - right!.width,
      box.height - top!.width - bottom!.width,
      inner,
    );
    ctx.fillStyle = top!.colour;
    ctx.fill(ring, 'evenodd');
    return;
  }
  // Sides of their own: square edges, as the card draws them (a rule between two rows).
  const { left: x, top: y, width: w, height: h } = box;
  const rects: [number, number, number, number][] = [
    [x, y, w, top!.width],
    [x + w - right!.width, y, right!.width, h],
    [x, y + h - bottom!.width, w, bottom!.width],
    [x, y, left!.width, h],
  ];
  sides.forEach((side, i) => {
    if (side.width === 0 || !isVisibleColour(side.colour)) return;
    ctx.fillStyle = side.colour;
    ctx.fillRect(...rects[i]!);
  });
}

/** An icon: its filled paths in its view box, with the icon's own transform (a mirror). */
function paintIcon(
  ctx: CanvasRenderingContext2D,
  svg: SVGSVGElement,
  box: DOMRect,
  style: CSSStyleDeclaration,
) {
  const view = svg.viewBox.baseVal;
  if (view === null || view.width === 0 || view.height === 0) return;
  ctx.save();
  if (style.transform !== 'none') {
    // The transform's origin is the box's centre unless said otherwise.
    const [ox, oy] = style.transformOrigin.split(' ').map(px);
    ctx.translate(box.left + ox!, box.top + oy!);
    const m = new DOMMatrix(style.transform);
    ctx.transform(m.a, m.b, m.c, m.d, m.e, m.f);
    ctx.translate(-(box.left + ox!), -(box.top + oy!));
  }
  ctx.translate(box.left, box.top);
  ctx.scale(box.width / view.width, box.height / view.height);
  ctx.translate(-view.x, -view.y);
  for (const shape of svg.querySelectorAll('path, circle')) {
    const shapeStyle = getComputedStyle(shape);
    if (shapeStyle.display === 'none' || shapeStyle.fill === 'none') continue;
    const path = new Path2D();
    if (shape.localName === 'path') {
      path.addPath(new Path2D(shape.getAttribute('d') ?? ''));
    } else {
      const c = shape as SVGCircleElement;
      path.arc(c.cx.baseVal.value, c.cy.baseVal.value, c.r.baseVal.value, 0, 2 * Math.PI);
    }
    ctx.globalAlpha *= Number(shapeStyle.fillOpacity) * Number(shapeStyle.opacity);
    ctx.fillStyle = shapeStyle.fill;
    ctx.fill(path);
  }
  ctx.restore();
}

/** One line of a text node: its characters and where the browser set them. */
interface TextLine {
  text: string;
  left: number;
  right: number;
  top: number;
}

/** The text node's lines, each with the box of its visible characters. */
function linesOf(node: Text, collapse: boolean): TextLine[] {
  const range = document.createRange();
  range.selectNodeContents(node);
  const whole = range.getClientRects();
  if (whole.length === 0) return [];
  const content = node.data;
  if (whole.length === 1) {
    const rect = whole[0]!;
    const text = collapse ? content.replace(/\s+/g, ' ').trim() : content.trim();
    return text === '' ? [] : [{ text, left: rect.left, right: rect.right, top: rect.top }];
  }
  // Several boxes: a wrapped text, or runs of both directions. Character by character, grouped
  // by the line they stand on.
  const lines: (TextLine & { chars: string[] })[] = [];
  for (let i = 0; i < content.length; i++) {
    const char = content[i]!;
    range.setStart(node, i);
    range.setEnd(node, i + 1);
    const rect = range.getBoundingClientRect();
    if (rect.width === 0 && rect.height === 0) continue;
    let line = lines.find((l) => Math.abs(l.top - rect.top) < rect.height / 2);
    if (!line) {
      line = { text: '', chars: [], left: Infinity, right: -Infinity, top: rect.top };
      lines.push(line);
    }
    line.chars.push(char);
    if (/\S/.test(char)) {
      line.left = Math.min(line.left, rect.left);
      line.right = Math.max(line.right, rect.right);
    }
  }
  return lines
    .map((line) => {
      const joined = line.chars.join('');
      const text = collapse ? joined.replace(/\s+/g, ' ').trim() : joined.trim();
      return { text, left: line.left, right: line.right, top: line.top };
    })
    .filter((line) => line.text !== '' && line.right > line.left);
}

function paintText(ctx: CanvasRenderingContext2D, node: Text) {
  const parent = node.parentElement;
  if (parent === null || node.data.trim() === '') return;
  const style = getComputedStyle(parent);
  if (style.visibility === 'hidden' || style.display === 'none') return;
  const collapse = !style.whiteSpace.startsWith('pre') && style.whiteSpace !== 'break-spaces';
  const lines = linesOf(node, collapse);
  if (lines.length === 0) return;
  ctx.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  ctx.fillStyle = style.color;
  ctx.textBaseline = 'alphabetic';
  const rtl = style.direction === 'rtl';
  ctx.direction = rtl ? 'rtl' : 'ltr';
  ctx.textAlign = rtl ? 'right' : 'left';
  // A run's box is the font's ascent and descent; the baseline stands the ascent below its top.
  const ascent = ctx.measureText(lines[0]!.text).fontBoundingBoxAscent;
  // The browser sets a baseline on a whole pixel.
  const grid = gridOf(ctx);
  for (const line of lines) {
    ctx.fillText(line.text, rtl ? line.right : line.left, grid.y(line.top + ascent));
  }
}
